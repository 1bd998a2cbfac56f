// The window that announces a newer version.

#include "app/SettingsU.h"
#include "app/UpdateFormU.h"
#include "system/testing/RecordingMessagesU.h"
#include "system/testing/RecordingShellU.h"
#include "windowkit/ImgButtonU.h"

#include <QLabel>
#include <QTest>

class TestUpdateWindow : public QObject
{
    Q_OBJECT

private slots:
    // A fresh window for each test; the previous one is destroyed by the reset.
    void init() { window_ = std::make_unique<TfrmUpdate>(); }
    void versionIsShownAsPlainTextOnOneLine_data();
    void versionIsShownAsPlainTextOnOneLine();
    void downloadLinkOpensTheDownloadPage();
    void closeButtonHides();
    void modalityFollowsTheCheck();

private:
    std::unique_ptr<TfrmUpdate> window_;
};

void TestUpdateWindow::versionIsShownAsPlainTextOnOneLine_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("shown");

    // Short versions stay on one line, right after the caption.
    QTest::newRow("number") << "2.1"
                            << "2.1";
    // Rich text would show nothing at all.
    QTest::newRow("markup") << "<b>"
                            << "<b>";
    // Each of \r and \n becomes a space: "2." + " " + " " + "1" gives "2.  1".
    QTest::newRow("line breaks") << "2.\r\n1"
                                 << "2.  1";
    // 32 characters, too long for the caption's line; an empty shown picks the wrapped checks
    // below.
    QTest::newRow("longest version") << "2.1.0-release.candidate.12345678" << QString();
}

void TestUpdateWindow::versionIsShownAsPlainTextOnOneLine()
{
    QFETCH(QString, version);
    QFETCH(QString, shown);

    // The second argument is the modality; false shows the window non-modal.
    window_->ShowVersion(version, false);

    QLabel* label = window_->lblWersja;
    QCOMPARE(label->textFormat(), Qt::PlainText);
    const QRect caption = window_->lblText->geometry();
    const QRect download = window_->lblDownload->geometry();
    if (!shown.isEmpty()) {
        // The minus one allows for a pixel lost to rounding.
        QCOMPARE(label->text(), shown);
        // Right of "Znaleziono nową wersję: ".
        QVERIFY(label->x()
                >= caption.x() + window_->lblText->fontMetrics().horizontalAdvance(window_->lblText->text()) - 1);
    } else {
        // Whole, wrapped below the caption, with the link below it.
        QCOMPARE(label->text().remove(QLatin1Char(' ')), version);
        QVERIFY(label->y() > caption.bottom());
        QVERIFY(download.y() > label->geometry().bottom());
    }
    QVERIFY(label->geometry().right() < window_->Client()->width());
    // When the label wraps, its height must hold all its lines.
    QVERIFY(label->heightForWidth(label->width()) <= label->height() || !label->wordWrap());
    QVERIFY(!download.intersects(label->geometry()));
    QVERIFY(download.bottom() < window_->Client()->height());
}

void TestUpdateWindow::downloadLinkOpensTheDownloadPage()
{
    qputenv("STICKORA_DOWNLOAD_URL", "https://example.org/pobierz?id=18");
    // Records the addresses asked to open instead of opening them.
    TRecordingShell shell;
    window_->ShowVersion(QStringLiteral("2.1"), false);
    // Clicks reach the window only once it is shown on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));

    QTest::mouseClick(window_->lblDownload, Qt::LeftButton);
    QCOMPARE(shell.opened, QList<QUrl> {QUrl(QStringLiteral("https://example.org/pobierz?id=18"))});
    QVERIFY(window_->isVisible());

    QTest::mouseClick(window_->lblText, Qt::LeftButton);
    // Clicks on the caption and on the background must not open anything.
    QTest::mouseClick(window_->Background, Qt::LeftButton, {}, QPoint(20, 100));
    QCOMPARE(shell.opened.size(), 1);

    // Without a browser the address is shown, to be copied.
    TRecordingMessages messages;
    // Makes the next open fail, as with no browser.
    shell.fails = true;
    QTest::mouseClick(window_->lblDownload, Qt::LeftButton);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown.first().text.endsWith(QStringLiteral("\rhttps://example.org/pobierz?id=18")),
             qPrintable(messages.shown.first().text));
}

void TestUpdateWindow::closeButtonHides()
{
    // Shows the window is only hidden, not deleted, by the close button.
    QPointer<TfrmUpdate> window = window_.get();
    window_->ShowVersion(QStringLiteral("2.1"), false);
    QTest::mouseClick(window_->btnClose, Qt::LeftButton);
    QVERIFY(window);
    QVERIFY(!window_->isVisible());
}

void TestUpdateWindow::modalityFollowsTheCheck()
{
    // Opened modal by a manual check, then shown again non-modal by a background one on the same
    // window.
    window_->ShowVersion(QStringLiteral("2.1"), true);
    QVERIFY(window_->isVisible());
    QCOMPARE(window_->windowModality(), Qt::ApplicationModal);
    window_->ShowVersion(QStringLiteral("2.2"), false);
    QVERIFY(window_->isVisible());
    QCOMPARE(window_->windowModality(), Qt::NonModal);
    QCOMPARE(window_->lblWersja->text(), QStringLiteral("2.2"));
}

QTEST_MAIN(TestUpdateWindow)
#include "test_updatewindow.moc"
