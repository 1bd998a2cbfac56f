// The about window: one instance, its two link areas, and nothing else that reacts to a click.

#include "app/AboutU.h"
#include "system/testing/RecordingMessagesU.h"
#include "system/testing/RecordingShellU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/PicturesU.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

// Every test works on the window AboutWindow() returns; cleanup deletes it after each test, so the
// next test starts with a newly made window, as oneWindow shows.
class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { delete AboutWindow(); }
    void oneWindow();
    void linkAreas_data();
    void linkAreas();
    void elsewhereOnlyDrags();
    void rowsArePaintedOverThePicture();
};

void TestAbout::initTestCase()
{
    // The expected addresses in linkAreas_data are these same values, so the two places must
    // change together.
    qputenv("STICKORA_AUTHOR_EMAIL", "autor@example.org");
    qputenv("STICKORA_HOME_PAGE", "https://example.org/stickora/");
}

void TestAbout::oneWindow()
{
    // A QPointer turns null when the window is destroyed, which the end of this test uses to tell
    // deleting apart from closing.
    QPointer<TfrmAbout> first = AboutWindow();
    first->ShowInFront();
    AboutWindow()->ShowInFront();
    QCOMPARE(AboutWindow(), first.data());
    // Counts visible about windows among all top-level widgets: a second ShowInFront must reuse
    // the window and not open another.
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        shown += qobject_cast<TfrmAbout*>(window) && window->isVisible();
    QCOMPARE(shown, 1);

    // Closing hides and keeps it; a destroyed one is made anew.
    QTest::mouseClick(first->btnClose, Qt::LeftButton);
    QVERIFY(first && !first->isVisible());
    QCOMPARE(AboutWindow(), first.data());
    // After a delete, AboutWindow() must give a new window while the old pointer has gone null.
    delete first.data();
    QVERIFY(AboutWindow());
    QVERIFY(!first);
}

void TestAbout::linkAreas_data()
{
    // area picks the button, opened is the single URL the shell must receive, desktopFails makes
    // the recording shell refuse, and told is the expected message, empty when none is shown.
    QTest::addColumn<QString>("area");
    QTest::addColumn<QUrl>("opened");
    QTest::addColumn<bool>("desktopFails");
    QTest::addColumn<QString>("told");

    const QUrl mail(QStringLiteral("mailto:autor@example.org"));
    const QUrl page(QStringLiteral("https://example.org/stickora/"));
    QTest::newRow("e-mail") << "mail" << mail << false << QString();
    QTest::newRow("home page") << "URL" << page << false << QString();
    // Without a mail program or a browser the address is shown, to be copied.
    QTest::newRow("e-mail, no mail program") << "mail" << mail << true
                                             << "Nie udało się otworzyć programu pocztowego. Napisz na ten adres z "
                                                "dowolnego programu pocztowego:\rautor@example.org";
    QTest::newRow("home page, no browser") << "URL" << page << true
                                           << "Nie udało się otworzyć przeglądarki. Skopiuj ten adres i otwórz go w "
                                              "przeglądarce:\rhttps://example.org/stickora/";
}

void TestAbout::linkAreas()
{
    QFETCH(QString, area);
    QFETCH(QUrl, opened);
    QFETCH(bool, desktopFails);
    QFETCH(QString, told);
    // Both recorders live for the whole test and catch what the click opens and any message it
    // shows.
    TRecordingShell shell;
    shell.fails = desktopFails;
    TRecordingMessages messages;
    TfrmAbout* about = AboutWindow();
    about->ShowInFront();
    // Any area other than "mail" means the home page button.
    TImgButton* link = area == QLatin1String("mail") ? about->mail : about->URL;

    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(shell.opened, QList<QUrl> {opened});
    // A click leaves the window up, whether opening the address worked or not.
    QVERIFY(about->isVisible());
    QCOMPARE(messages.shown.size(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty()) {
        QCOMPARE(messages.shown.first().text, told);
        QCOMPARE(messages.shown.first().icon, TMsgIcon::Warning);
    }
}

void TestAbout::elsewhereOnlyDrags()
{
    TRecordingShell shell;
    TfrmAbout* about = AboutWindow();
    about->ShowInFront();
    // Waits for the window to be exposed so the clicks below land on a shown window.
    QVERIFY(QTest::qWaitForWindowExposed(about));

    // Each point lies just outside the rows checked in rowsArePaintedOverThePicture: (128,70) is
    // left of x 129, where both rows start; (350,110) is right of the second row, which ends
    // before x 349; (200,95) is in the gap between y 89 and y 102; the other two are further off.
    for (const QPoint place : {QPoint(60, 100), QPoint(128, 70), QPoint(350, 110), QPoint(200, 95), QPoint(200, 185)})
        QTest::mouseClick(about->background, Qt::LeftButton, {}, place);
    QVERIFY(shell.opened.isEmpty());
    QVERIFY(about->isVisible());
}

void TestAbout::rowsArePaintedOverThePicture()
{
    // QImage comparison also looks at the format, so the bare picture is converted first; then a
    // difference inside a row can only come from text painted over it.
    const QImage painted = AboutWindow()->background->pixmap().toImage();
    const QImage plain = LoadPicture(QStringLiteral("about_background"), 1).toImage();
    QCOMPARE(painted.size(), QSize(400, 200));
    for (const QRect row : {QRect(129, 64, 217, 25), QRect(129, 102, 220, 25)})
        QVERIFY(painted.copy(row) != plain.copy(row).convertToFormat(painted.format()));
}

QTEST_MAIN(TestAbout)
#include "test_about.moc"
