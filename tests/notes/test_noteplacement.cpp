// Where note windows stand among the screens: the pin bar within reach, at start and when screens change,
// and stored places in screen pixels at every scale (this test also runs with QT_SCALE_FACTOR=2).

#include "NoteDragU.h"
#include "NoteFixtureU.h"
#include "notes/NotePlacementU.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

class TestNotePlacement : public QObject
{
    Q_OBJECT

private slots:
    void pinBarMustBeReachable_data()
    {
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QPoint>("place");

        const QRect left(0, 0, 1280, 1024), right(1280, 0, 1920, 1080);
        QTest::newRow("on the second screen")
            << QList<QRect> {left, right} << QRect(1500, 100, 200, 200) << QPoint(1500, 100);
        QTest::newRow("second screen unplugged")
            << QList<QRect> {left} << QRect(1500, 100, 200, 200) << QPoint(1080, 100);
        QTest::newRow("one pixel on the screen is not enough")
            << QList<QRect> {left} << QRect(1279, 100, 200, 200) << QPoint(1080, 100);
        QTest::newRow("40 pixels of the bar are")
            << QList<QRect> {left} << QRect(1240, 100, 200, 200) << QPoint(1240, 100);
        QTest::newRow("bar above the screen") << QList<QRect> {left} << QRect(100, -20, 200, 200) << QPoint(100, 0);
        QTest::newRow("half the bar's height is enough")
            << QList<QRect> {left} << QRect(100, -13, 200, 200) << QPoint(100, -13);
        QTest::newRow("bar under a top panel")
            << QList<QRect> {QRect(0, 30, 1280, 994)} << QRect(100, 10, 200, 200) << QPoint(100, 30);
        QTest::newRow("body off screen, bar on it")
            << QList<QRect> {left} << QRect(600, 1000, 200, 200) << QPoint(600, 1000);
        QTest::newRow("larger than the screen: its corner")
            << QList<QRect> {left} << QRect(-500, -500, 2000, 2000) << QPoint(0, 0);
        QTest::newRow("far right: the nearest screen")
            << QList<QRect> {left, right} << QRect(4000, 500, 200, 200) << QPoint(3000, 500);
        QTest::newRow("far left: the nearest screen")
            << QList<QRect> {left, right} << QRect(-3000, 1050, 200, 200) << QPoint(0, 824);
        QTest::newRow("in the gap below the smaller screen")
            << QList<QRect> {QRect(0, 0, 1280, 720), right} << QRect(300, 900, 200, 200) << QPoint(300, 520);
    }
    void pinBarMustBeReachable()
    {
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, window);
        QFETCH(QPoint, place);
        QCOMPARE(ReachablePlace(window, screens), place);
        QVERIFY(PinBarReachable(QRect(place, window.size()), screens));
    }

    // A change of the screens moves the windows that would be out of reach, and stores nothing.
    void screensThatShrinkMoveNotesButKeepTheirPlaces()
    {
        TNoteFixture notes;
        const QByteArray far = TNoteFixture::StoredNote("700\r\n100\r\n186\r\n181\r\nFFFF82", "daleko");
        const QByteArray near = TNoteFixture::StoredNote("100\r\n100\r\n186\r\n181\r\nFFFF82", "blisko");
        notes.Load({{"1.dat", far}, {"2.dat", near}});
        const qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
        const QPoint nearPlace = notes.Window(1).pos();
        QCOMPARE(nearPlace, QPoint(100, 100) / scale);

        const QPoint farPlace = notes.Window(0).pos();
        // The screen shrinks to end 100 pixels left of the far note.
        const QRect smaller(0, 0, farPlace.x() - 100, 400);
        KeepNotesReachable({smaller});

        QCOMPARE(notes.Window(0).pos(), QPoint(smaller.width() - notes.Window(0).width(), farPlace.y()));
        QCOMPARE(notes.Window(1).pos(), nearPlace);
        QCOMPARE(TStoreFixture::Read("1.dat"), far);
        QCOMPARE(TStoreFixture::Read("2.dat"), near);
    }

    // The same rule at start: a note stored beyond every screen opens within reach, its file untouched.
    void storedOutOfReachOpensWithinReach()
    {
        TNoteFixture notes;
        const QByteArray stored = TNoteFixture::StoredNote("-5000\r\n300\r\n186\r\n181\r\nFFFF82", "tekst");
        notes.Load({{"1.dat", stored}});
        QVERIFY(PinBarReachable(notes.Window(0).geometry(), AvailableScreenAreas()));
        QCOMPARE(notes.Window(0).x(), QGuiApplication::primaryScreen()->availableGeometry().left());
        QCOMPARE(TStoreFixture::Read("1.dat"), stored);
    }

    // Stored places are screen pixels: a note stored at 300,200 stands there at any scale, and a move stores
    // where it went in the same units.
    void storedPlacesAreScreenPixelsAtEveryScale()
    {
        TNoteFixture notes;
        TTestCursor cursor;
        notes.Load({{"5.dat", TNoteFixture::StoredNote("300\r\n200\r\n120\r\n100\r\nFFFF82", "tekst")}});
        TVisualTextNote& window = notes.Window(0);
        const qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
        QCOMPARE(window.pos(), QPoint(300, 200) / scale);
        QCOMPARE(window.size(), QSize(120, 100));

        const QPoint grab = window.pos() + QPoint(50, 10);
        Drag(cursor, &window, grab, {grab + QPoint(10, 5)});
        QCOMPARE(window.pos(), QPoint(300, 200) / scale + QPoint(10, 5));
        const QPoint stored = (QPoint(300, 200) / scale + QPoint(10, 5)) * scale;
        QCOMPARE(TNoteFixture::StoredBounds("5.dat"),
                 QStringLiteral("%1 %2 120 100").arg(stored.x()).arg(stored.y()).toUtf8());
    }
};

QTEST_MAIN(TestNotePlacement)
#include "test_noteplacement.moc"
