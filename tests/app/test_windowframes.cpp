// Every framed window, at the scale the test runs at (QT_SCALE_FACTOR): its black frame lies on its
// outermost device pixels. The same program runs at 1, 1.25, 1.5 and 2.

#include "../notes/NoteFixtureU.h"
#include "app/AboutU.h"
#include "app/TaskMgrU.h"
#include "notes/AddTextNoteU.h"
#include "reminders/VisualDialogU.h"
#include "sysactions/AlertU.h"

#include <QTest>

#include <functional>
#include <memory>

using TWindowMaker = std::function<QWidget*(TNoteFixture&)>;
Q_DECLARE_METATYPE(TWindowMaker)

class TestWindowFrames : public QObject
{
    Q_OBJECT

private slots:
    void frameLiesOnTheOutermostDevicePixels_data()
    {
        QTest::addColumn<TWindowMaker>("make");
        QTest::newRow("text note") << TWindowMaker([](TNoteFixture& notes) -> QWidget* {
            notes.Load({{"5.dat", TNoteFixture::StoredNote("40\r\n40\r\n187\r\n183\r\nFFFF82", "tekst")}});
            return nullptr; // the list owns the note's window
        });
        QTest::newRow("editor") << TWindowMaker([](TNoteFixture&) -> QWidget* { return new TAddTextNote; });
        QTest::newRow("task manager") << TWindowMaker([](TNoteFixture&) -> QWidget* { return new TTaskMgr; });
        QTest::newRow("reminder pop-up") << TWindowMaker([](TNoteFixture&) -> QWidget* { return new TVisualDialog; });
        QTest::newRow("countdown") << TWindowMaker([](TNoteFixture&) -> QWidget* { return new TfrmAlert; });
        QTest::newRow("about, two pixels") << TWindowMaker([](TNoteFixture&) -> QWidget* { return new TfrmAbout; });
    }
    void frameLiesOnTheOutermostDevicePixels()
    {
        QFETCH(TWindowMaker, make);
        TNoteFixture notes;
        const std::unique_ptr<QWidget> made(make(notes));
        QWidget& window = made ? *made : notes.Window(0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
        QCOMPARE(window.devicePixelRatioF(), scale);

        const QImage picture = window.grab().toImage();
        const int right = picture.width() - 1, bottom = picture.height() - 1;
        QCOMPARE(picture.size(), (QSizeF(window.size()) * scale).toSize());
        // An empty text for a black pixel, else what is there instead.
        auto notBlack = [&](int x, int y) {
            const QColor colour = picture.pixelColor(x, y);
            if (colour == QColor(Qt::black))
                return QString();
            return QStringLiteral("%1 at %2,%3 of %4 x %5")
                .arg(colour.name())
                .arg(x)
                .arg(y)
                .arg(picture.width())
                .arg(picture.height());
        };
        for (int x = 0; x <= right; ++x) {
            for (const QString& fault : {notBlack(x, 0), notBlack(x, bottom)})
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        for (int y = 0; y <= bottom; ++y) {
            for (const QString& fault : {notBlack(0, y), notBlack(right, y)})
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }
};

QTEST_MAIN(TestWindowFrames)
#include "test_windowframes.moc"
