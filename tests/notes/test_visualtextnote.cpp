/*
 * Checks a loaded text note window against mouse and wheel input, with TTestCursor standing for
 * the pointer and Drag and SendMouse sending the events. Drags on the pin bar or on the text move
 * the window, drags on the edge strips resize it by each strip's rule, and the new bounds are
 * stored once a drag ends; where the layer does not place windows, only sizes are stored. Other
 * checks cover damaged bounds in a file, the track bar and wheel scrolling, the slice-by-slice
 * layout of a very long text, a font change, the stick button, and deletion through the task
 * collector.
 */
#include "NoteDragU.h"
#include "NoteFixtureU.h"
#include "notes/NoteEdgesU.h"
#include "notes/NoteTextViewU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/PicturesU.h"
#include "windowkit/ThemeU.h"
#include "windowkit/TrackBarU.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cmath>

namespace {
// Numbers 1 to count are joined by CRLF with no trailing break, giving count lines; a count of
// zero gives an empty string.
QString Lines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QString::number(i);
    return lines.join("\r\n");
}

void Wheel(QWidget* target, int angle)
{
    // The angle is the vertical angle delta in eighths of a degree, so 120 is one notch and a
    // negative value scrolls down.
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

// Whether the image holds anything but its background (the colour of its bottom right corner).
bool HasInk(const QImage& image)
{
    // The bottom-right pixel is taken as the background, so the check relies on that corner being
    // blank.
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}
}

class TestVisualTextNote : public QObject
{
    Q_OBJECT

private slots:
    void pinBarDragKeepsTheGrabPointAndStoresThePlace()
    {
        TNoteFixture notes;
        TTestCursor cursor;
        notes.Load({{"5.dat", TNoteFixture::StoredNote("300\r\n200\r\n186\r\n181\r\nFFFF82", "tekst")}});
        TVisualTextNote& window = notes.Window(0);
        // The grab point 350,210 lies 50 and 10 inside the window, and the window follows the last
        // point less that offset: 420 - 50 = 370 and 260 - 10 = 250.
        Drag(cursor, &window, QPoint(350, 210), {QPoint(360, 230), QPoint(420, 260)});
        QCOMPARE(window.geometry(), QRect(370, 250, 186, 181));
        QCOMPARE(TNoteFixture::StoredBounds("5.dat"), QByteArray("370 250 186 181"));
        // The text drags the window as well.
        Drag(cursor, window.lblText, QPoint(400, 300), {QPoint(390, 290)});
        QCOMPARE(TNoteFixture::StoredBounds("5.dat"), QByteArray("360 240 186 181"));
    }

    // Where the compositor places windows itself, the program never learns where a note went: the stored
    // place stays as it was, and only the size is stored.
    void placeIsKeptWhereTheCompositorPlacesWindows()
    {
        TNoteFixture notes;
        // With placesWindows false, moves are not stored, while size changes still are.
        notes.layer.placesWindows = false;
        TTestCursor cursor;
        notes.Load({{"5.dat", TNoteFixture::StoredNote("500\r\n400\r\n186\r\n181\r\nFFFF82", "tekst")}});
        TVisualTextNote& window = notes.Window(0);
        Drag(cursor, &window, QPoint(550, 410), {QPoint(560, 430), QPoint(620, 460)});
        Drag(cursor, window.lblText, QPoint(600, 500), {QPoint(590, 490)});
        QCOMPARE(TNoteFixture::StoredBounds("5.dat"), QByteArray("500 400 186 181"));
        // The top-left strip moved from 500,400 to 450,350 grows the size by 50 each way, to 236 x
        // 231, while the stored place stays 500,400.
        Drag(cursor, window.Edges, QPoint(500, 400), Path(QPoint(500, 400), QPoint(450, 350)));
        QCOMPARE(TNoteFixture::StoredBounds("5.dat"), QByteArray("500 400 236 231"));
    }

    void damagedPlaceAndSizeAreShownWithinBounds_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QSize>("size");
        // A stored size larger than the virtual desktop is shown at the desktop's size, and a
        // negative one at the 100 x 100 minimum.
        const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
        QTest::newRow("huge size") << "100\r\n100\r\n40000\r\n40000" << desktop;
        QTest::newRow("largest size") << "0\r\n0\r\n2147483647\r\n2147483647" << desktop;
        QTest::newRow("largest left") << "2147483647\r\n100\r\n186\r\n181" << QSize(186, 181);
        QTest::newRow("smallest place") << "-2147483648\r\n-2147483648\r\n186\r\n181" << QSize(186, 181);
        QTest::newRow("negative size") << "100\r\n100\r\n-2147483648\r\n-5" << QSize(100, 100);
    }
    void damagedPlaceAndSizeAreShownWithinBounds()
    {
        QFETCH(QString, header);
        QFETCH(QSize, size);
        TNoteFixture notes;
        const QByteArray stored = TNoteFixture::StoredNote(header + "\r\nFFFF82", "tekst");
        notes.Load({{"5.dat", stored}});
        QCOMPARE(notes.list.Count(), 1);
        const QRect shown = notes.Window(0).geometry();
        QCOMPARE(shown.size(), size);
        // Even the extreme int values must leave the window overlapping the desktop.
        QVERIFY(QGuiApplication::primaryScreen()->virtualGeometry().intersects(shown));
        // Only a move or a resize by the user stores other values.
        QCOMPARE(TStoreFixture::Read("5.dat"), stored);
        // The note keeps the width as it was read from the file.
        QCOMPARE(QString::number(notes.Note(0).Width), header.split("\r\n")[2]);
    }

    void stripsResizeByTheirRulesAndStoreOnRelease_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QByteArray>("stored");
        // The window stands at 500,400, 186 x 181; its minimum is 100 x 100.
        QTest::newRow("right far left: the minimum")
            << QPoint(684, 500) << QPoint(300, 500) << QByteArray("500 400 100 181");
        QTest::newRow("left far right: one above it")
            << QPoint(502, 500) << QPoint(900, 500) << QByteArray("585 400 101 181");
        QTest::newRow("bottom") << QPoint(600, 579) << QPoint(600, 650) << QByteArray("500 400 186 250");
        // The bottom at 581 stays where it was, 480 + 101, and the height stops one above the
        // minimum.
        QTest::newRow("top far down: one above the minimum")
            << QPoint(600, 400) << QPoint(600, 900) << QByteArray("500 480 186 101");
        // The dragged edge goes to the cursor instead of moving by the drag's distance: 800 - 500
        // and 700 - 400 give 300 x 300, although the cursor moved 115 and 120.
        QTest::newRow("bottom-right") << QPoint(685, 580) << QPoint(800, 700) << QByteArray("500 400 300 300");
        QTest::newRow("top-left up and left, bottom-right corner stays")
            << QPoint(500, 400) << QPoint(450, 350) << QByteArray("450 350 236 231");
        QTest::newRow("top-right") << QPoint(685, 400) << QPoint(750, 350) << QByteArray("500 350 250 231");
        QTest::newRow("bottom-left") << QPoint(500, 580) << QPoint(450, 650) << QByteArray("450 400 236 250");
    }
    void stripsResizeByTheirRulesAndStoreOnRelease()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QByteArray, stored);
        TNoteFixture notes;
        TTestCursor testCursor;
        notes.Load({{"5.dat", TNoteFixture::StoredNote("500\r\n400\r\n186\r\n181\r\nFFFF82", "tekst")}});
        TVisualTextNote& window = notes.Window(0);
        // After the drag, the stored bounds and the window's geometry must agree.
        Drag(testCursor, window.Edges, from, Path(from, to));
        QCOMPARE(TNoteFixture::StoredBounds("5.dat"), stored);
        const QList<QByteArray> numbers = stored.split(' ');
        QCOMPARE(window.geometry(),
                 QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt()));
    }

    void longTextScrollsByTrackBarAndWheel()
    {
        TNoteFixture notes;
        notes.Load({{"5.dat", TNoteFixture::StoredNote("10\r\n10\r\n186\r\n181\r\nFFFF82", Lines(20))}});
        TVisualTextNote& window = notes.Window(0);
        // At 186 x 181 the label is 150 pixels high, which the range below subtracts.
        QCOMPARE(window.lblText->height(), 150);
        // Twenty lines as the label draws them, and a range that ends at the last.
        const int textHeight = 20 * QFontMetrics(window.lblText->font()).lineSpacing();
        QCOMPARE(window.lblText->TextHeight(), textHeight);
        // With the track bar shown, the wrap width is 24 pixels less than the label; without it,
        // as the short-text test checks, it is 2 less.
        QCOMPARE(window.lblText->WrapWidth(), window.lblText->width() - 24);
        QVERIFY(window.TrackBarShown());
        QCOMPARE(window.ScrollBar->Min(), 0);
        QCOMPARE(window.ScrollBar->Max(), textHeight - 150);

        // One notch moves 10 pixels, and the bar and the label take the same position.
        Wheel(&window, -120); // one step down
        QCOMPARE(window.ScrollPosition(), 10);
        QCOMPARE(window.ScrollBar->Position(), 10);
        QCOMPARE(window.lblText->Scroll(), 10);
        // Half notches add up, so the second -60 completes a notch.
        Wheel(&window, -60); // half a notch: nothing yet
        QCOMPARE(window.ScrollPosition(), 10);
        Wheel(&window, -60);
        QCOMPARE(window.ScrollPosition(), 20);
        // Five notches up from 20 stop at 0 instead of going negative.
        Wheel(&window, 120 * 5);
        QCOMPARE(window.ScrollPosition(), 0);
        window.ScrollBar->SetPosition(textHeight - 150);
        QCOMPARE(window.lblText->Scroll(), textHeight - 150);
        // A notch down at Max stays at Max.
        Wheel(&window, -120);
        QCOMPARE(window.ScrollPosition(), textHeight - 150);
    }

    void longTextShowsBeforeItIsLaidOutAndScrollsToItsEnd()
    {
        // Far more than one slice of the layout: one line of words, ending in a word of its own.
        const QString text = QStringLiteral("zażółć gęślą jaźń ").repeated(20000) + QStringLiteral("koniec");
        TNoteFixture notes;
        notes.Load({{"5.dat", TNoteFixture::StoredNote("10\r\n10\r\n186\r\n181\r\nFFFF82", text)}});
        TVisualTextNote& window = notes.Window(0);
        // Shown with its first lines and its track bar before the rest is laid out.
        QVERIFY(window.isVisible());
        // Right after Load the layout is still being done in slices: the window shows, the track
        // bar is up, and the first lines already draw ink.
        QVERIFY(!window.lblText->IsComplete());
        QVERIFY(window.TrackBarShown());
        QVERIFY(window.lblText->text().startsWith(QStringLiteral("zażółć gęślą jaźń")));
        QVERIFY(HasInk(window.lblText->grab().toImage()));

        // Allows up to a minute for the whole layout to complete.
        QTRY_VERIFY_WITH_TIMEOUT(window.lblText->IsComplete(), 60000);
        const int lineSpacing = QFontMetrics(window.lblText->font()).lineSpacing();
        const QStringList lines = window.lblText->text().split(QLatin1Char('\n'));
        QVERIFY(lines.size() > 1000);
        // With spaces removed, the joined lines equal the text, so wrapping split the text only at
        // spaces or inside words and lost no other character.
        QCOMPARE(lines.join(QString()).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
        // The height is the number of lines times the line spacing, and Max reaches the last line.
        QCOMPARE(window.lblText->TextHeight(), int(lines.size()) * lineSpacing);
        QCOMPARE(window.ScrollBar->Max(), window.lblText->TextHeight() - window.lblText->height());
        window.ScrollBar->SetPosition(window.ScrollBar->Max());
        QCOMPARE(window.lblText->Scroll(), window.lblText->TextHeight() - window.lblText->height());
        QVERIFY(lines.last().endsWith(QStringLiteral("koniec")));
    }

    void fontChangeLaysTheTextOutAgain()
    {
        TNoteFixture notes;
        notes.Load({{"5.dat", TNoteFixture::StoredNote("10\r\n10\r\n186\r\n181\r\nFFFF82", Lines(20))}});
        TVisualTextNote& window = notes.Window(0);
        const QFont larger = ArialFont(21);
        window.lblText->setFont(larger);
        // Each line starts on the first whole pixel below the one before, as a painter draws wrapped text.
        const int pitch = int(std::ceil(QFontMetricsF(larger).lineSpacing()));
        // Setting the font alone must lay the text out again, with no call to LayoutText.
        QCOMPARE(window.lblText->TextHeight(), 20 * pitch);
        QCOMPARE(window.ScrollBar->Max(), 20 * pitch - 150);
    }

    void shortTextFillsTheViewportAndIgnoresTheWheel()
    {
        TNoteFixture notes;
        notes.Load({{"5.dat", TNoteFixture::StoredNote("10\r\n10\r\n186\r\n181\r\nFFFF82", Lines(3))}});
        TVisualTextNote& window = notes.Window(0);
        // Three lines fit in 150 pixels: no track bar, a wrap width 2 less than the label, and a
        // wheel that leaves the position at 0.
        QVERIFY(!window.TrackBarShown());
        QCOMPARE(window.lblText->height(), 150);
        QCOMPARE(window.lblText->WrapWidth(), window.lblText->width() - 2);
        Wheel(&window, -120);
        QCOMPARE(window.ScrollPosition(), 0);
    }

    void trackBarFollowsTheSizeWhenAResizeEnds()
    {
        TNoteFixture notes;
        TTestCursor cursor;
        notes.Load({{"5.dat", TNoteFixture::StoredNote("0\r\n0\r\n186\r\n181\r\nFFFF82", Lines(12))}});
        TVisualTextNote& window = notes.Window(0);
        QVERIFY(window.TrackBarShown()); // 12 lines of text in 150 pixels
        // The press is on the bottom strip at 10,179 in window coordinates; moving the cursor to y
        // 240 makes the window 240 high and the label 209, 31 less as 150 is for 181.
        SendMouse(window.Edges, QEvent::MouseButtonPress, window.Edges->mapFromParent(QPoint(10, 179)));
        cursor.pos = QPoint(10, 240);
        SendMouse(window.Edges, QEvent::MouseMove);
        QCOMPARE(window.lblText->height(), 209);
        QVERIFY(window.TrackBarShown()); // not laid out anew while dragging
        SendMouse(window.Edges, QEvent::MouseButtonRelease);
        // Only the release lays the text out again: 12 lines then fit and the bar goes, and
        // dragging back to a height of 181 brings it back.
        QVERIFY(!window.TrackBarShown());
        Drag(cursor, window.Edges, QPoint(10, 238), {QPoint(10, 181)});
        QVERIFY(window.TrackBarShown());
    }

    void stickButtonTogglesBetweenDesktopAndTop()
    {
        TNoteFixture notes;
        notes.Load({{"5.dat", TNoteFixture::StoredNote("0\r\n0\r\n186\r\n181\r\nFFFF82", "x")}});
        TVisualTextNote& window = notes.Window(0);
        const QImage p1 = LoadPicture("P1").toImage(), p2 = LoadPicture("P2").toImage();
        QVERIFY(!p1.isNull() && p1 != p2);
        QVERIFY(window.btnStick->Picture(TImgButton::Normal).isNull());
        QCOMPARE(window.btnStick->Picture(TImgButton::Hover).toImage(), p2);
        notes.layer.placed.clear();

        // Each click swaps the layer and the hover picture, and layer.placed ends with the two
        // places in order.
        window.btnStick->click();
        QVERIFY(window.Stuck());
        QCOMPARE(notes.layer.current.value(&window), TDesktopPlace::OnTop);
        QCOMPARE(window.btnStick->Picture(TImgButton::Hover).toImage(), p1);
        window.btnStick->click();
        QVERIFY(!window.Stuck());
        QCOMPARE(notes.layer.placed, QList<TDesktopPlace>({TDesktopPlace::OnTop, TDesktopPlace::Desktop}));
        QCOMPARE(window.btnStick->Picture(TImgButton::Hover).toImage(), p2);
        QVERIFY(window.isVisible());
    }

    void closeButtonDeletesTheNoteOnTheCollectorsRun()
    {
        TNoteFixture notes;
        notes.Load({{"5.dat", TNoteFixture::StoredNote("0\r\n0\r\n186\r\n181\r\nFFFF82", "x")}});
        TVisualTextNote& window = notes.Window(0);
        // Close marks the note Finished and starts the collector; the test calls the timer slot
        // directly instead of waiting for it.
        window.btnClose->click();
        // The window stays until its file is in the bin: a note whose file cannot go stays on screen.
        QVERIFY(window.isVisible());
        QVERIFY(notes.Note(0).Finished);
        QVERIFY(notes.list.tTaskCollector.isActive());
        notes.list.tTaskCollectorTimer();
        // After the collector runs, the note is gone from the list and its file from the store.
        QCOMPARE(notes.list.Count(), 0);
        QVERIFY(!TStoreFixture::Exists("5.dat"));
    }
};

QTEST_MAIN(TestVisualTextNote)
#include "test_visualtextnote.moc"
