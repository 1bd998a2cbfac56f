// Every framed window, at the scale the test runs at (QT_SCALE_FACTOR): its black frame lies on its
// outermost device pixels, and it fits the screen's free area. The same program runs at 1, 1.25, 1.5 and 2 on
// a screen of 1280 x 1024 pixels, 640 x 512 at scale 2.

#include "../notes/NoteFixtureU.h"
#include "app/AboutU.h"
#include "app/BinWindowU.h"
#include "app/TaskMgrU.h"
#include "notes/AddTextNoteU.h"
#include "reminders/AddRemindU.h"
#include "reminders/VisualDialogU.h"
#include "sysactions/AlertU.h"

#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

using TWindowMaker = std::function<QWidget*(TNoteFixture&)>;
// Lets a window-making function be a QTest column.
Q_DECLARE_METATYPE(TWindowMaker)

class TestWindowFrames : public QObject
{
    Q_OBJECT

private slots:
    void frameLiesOnTheOutermostDevicePixelsAndTheWindowFitsTheScreen_data()
    {
        QTest::addColumn<TWindowMaker>("make");
        QTest::newRow("text note") << TWindowMaker([](TNoteFixture& notes) -> QWidget* {
            // The list loads the note from this stored file, and the test then takes the note's
            // window from the fixture.
            notes.Load({{"5.dat", TNoteFixture::StoredNote("40\r\n40\r\n187\r\n183\r\nFFFF82", "tekst")}});
            return nullptr; // the list owns the note's window
        });
        QTest::newRow("text note editor") << TWindowMaker([](TNoteFixture&) -> QWidget* { return new TAddTextNote; });
        QTest::newRow("reminder editor") << TWindowMaker([](TNoteFixture&) -> QWidget* { return new TAddRemind; });
        QTest::newRow("bin") << TWindowMaker([](TNoteFixture& notes) -> QWidget* { return new TfrmBin(notes.list); });
        QTest::newRow("task manager") << TWindowMaker(
            [](TNoteFixture& notes) -> QWidget* { return new TTaskMgr(notes.list); });
        QTest::newRow("reminder pop-up") << TWindowMaker([](TNoteFixture&) -> QWidget* { return new TVisualDialog; });
        QTest::newRow("countdown") << TWindowMaker(
            [](TNoteFixture& notes) -> QWidget* { return new TfrmAlert(notes.list); });
        QTest::newRow("about, two pixels") << TWindowMaker([](TNoteFixture&) -> QWidget* { return new TfrmAbout; });
    }

    // Fitting keeps what fits, makes smaller what may be smaller, and moves as little as it must.
    void fittedGeometry_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("fitted");
        QTest::newRow("inside") << QRect(100, 100, 300, 200) << QSize(300, 200) << QRect(100, 100, 300, 200);
        // 500 + 300 = 800 overruns 640, so x moves to 640 − 300 = 340.
        QTest::newRow("beyond the right edge")
            << QRect(500, 100, 300, 200) << QSize(300, 200) << QRect(340, 100, 300, 200);
        // y −50 lies above the area's top at 20, so it moves to 20.
        QTest::newRow("above the area") << QRect(100, -50, 300, 200) << QSize(300, 200) << QRect(100, 20, 300, 200);
        // 717 exceeds 640 while the minimum 562 fits, so the width becomes 640 at x 0.
        QTest::newRow("wider, may shrink") << QRect(-40, 30, 717, 467) << QSize(562, 467) << QRect(0, 30, 640, 467);
        // The minimum 700 exceeds 640, so the width stays 700 at x 0, past the right edge.
        QTest::newRow("wider than it may shrink")
            << QRect(-40, 30, 717, 467) << QSize(700, 467) << QRect(0, 30, 700, 467);
    }
    void fittedGeometry()
    {
        QFETCH(QRect, frame);
        QFETCH(QSize, minimum);
        QFETCH(QRect, fitted);
        // A free area 640 wide and 492 high, starting 20 pixels down.
        QCOMPARE(FittedGeometry(frame, minimum, QRect(0, 20, 640, 492)), fitted);
    }

    void frameLiesOnTheOutermostDevicePixelsAndTheWindowFitsTheScreen()
    {
        QFETCH(TWindowMaker, make);
        TNoteFixture notes;
        // Declared after notes, so this window is destroyed first, while the list it was given
        // still exists.
        const std::unique_ptr<QWidget> made(make(notes));
        // A null result means a note window owned by the fixture's list.
        QWidget& window = made ? *made : notes.Window(0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The screen without the areas the system reserves.
        const QRect screen = window.screen()->availableGeometry();
        // Frame geometry includes any decoration the window system adds.
        QVERIFY2(screen.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("%1 x %2 at %3,%4 on %5 x %6")
                                .arg(window.width())
                                .arg(window.height())
                                .arg(window.x())
                                .arg(window.y())
                                .arg(screen.width())
                                .arg(screen.height())));
        // Unset means the scale of 1.
        const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
        QCOMPARE(window.devicePixelRatioF(), scale);

        const QImage picture = window.grab().toImage();
        const int right = picture.width() - 1, bottom = picture.height() - 1;
        // Grabbed in device pixels, e.g. 300 x 200 at 1.25 gives 375 x 250.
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
        // Top and bottom rows, every pixel.
        for (int x = 0; x <= right; ++x) {
            for (const QString& fault : {notBlack(x, 0), notBlack(x, bottom)})
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        // Left and right columns; the corners are checked twice.
        for (int y = 0; y <= bottom; ++y) {
            for (const QString& fault : {notBlack(0, y), notBlack(right, y)})
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }
};

QTEST_MAIN(TestWindowFrames)
#include "test_windowframes.moc"
