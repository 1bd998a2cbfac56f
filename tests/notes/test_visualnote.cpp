/*
 * Checks the note window classes directly, without loaded files, with TRecordingDesktopLayer
 * recording each desktop place a window is put in. The tests cover the stick button and the layer
 * it selects, the painted colour and frame, a colour text that fails to read, a subclass that
 * narrows the text area, the edge strips that take the mouse and set the resize cursor, and a
 * largest scroll position that ends at the last line a painter draws. LongText and LongestInk are
 * not involved; LongText builds the texts and LowestInk measures the images these checks compare.
 */
#include "base/ErrorU.h"
#include "notes/NoteEdgesU.h"
#include "notes/NoteTextViewU.h"
#include "notes/VisualCheckNoteU.h"
#include "notes/VisualDateNoteU.h"
#include "notes/VisualTextNoteU.h"
#include "system/testing/RecordingDesktopLayerU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/PicturesU.h"
#include "windowkit/ThemeU.h"
#include "windowkit/TrackBarU.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {
// Polish words, dashes after which a line may break, and words longer than any note is wide.
QString LongText(qsizetype length)
{
    // The CRLF pairs and the word after them give a blank line and a new paragraph, so wrapping
    // must handle hard breaks as well as spaces.
    const QString piece = QStringLiteral("Zażółć gęślą jaźń — pół-żartem, pół-serio: Konstantynopolitańczykowianeczka "
                                         "i Brzęczyszczykiewicz-Chrząszczyżewoszyce.\r\n\r\nŹdźbło ");
    QString text;
    // Whole pieces are appended until the length is reached, then the text is cut, possibly inside
    // a word; a length of zero gives an empty string.
    while (text.size() < length)
        text += piece;
    return text.left(length);
}

// The lowest row of the image with a pixel that is not white, among its first `columns` columns; -1 if none.
int LowestInk(const QImage& image, int columns)
{
    // The scan runs from the bottom row up, so the first pixel that is not white is the lowest;
    // limiting the columns lets a caller leave out a track bar on the right.
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < columns; ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return y;
        }
    }
    return -1;
}

// All eight strips, the four edges and the four corners, which the strip tests check one by one.
constexpr TResizeEdge allEdges[] {TResizeEdge::Right,   TResizeEdge::Bottom,  TResizeEdge::BottomRight,
                                  TResizeEdge::Left,    TResizeEdge::Top,     TResizeEdge::BottomLeft,
                                  TResizeEdge::TopLeft, TResizeEdge::TopRight};

// A kind that shows something of its own beneath the text, as the date note shows its two lines.
class TNoteWithFooter : public TVisualTextNote
{
public:
    int colorChanges = 0;

protected:
    // Takes 40 pixels off the bottom of the text area, so the label and the track bar must end 40
    // pixels higher than in a plain text note.
    QRect TextArea() const override { return TVisualTextNote::TextArea().adjusted(0, 0, 0, -40); }
    // Counts the calls, so a test can see whether a colour that failed to read still reported a
    // change.
    void ColorChanged() override
    {
        ++colorChanges;
        TVisualTextNote::ColorChanged();
    }
};
}

class TestVisualNote : public QObject
{
    Q_OBJECT

private slots:
    void stickButtonTogglesBetweenDesktopAndTop()
    {
        TRecordingDesktopLayer layer;
        TVisualNote window;
        // A new window starts on the desktop layer, before it is even shown.
        QCOMPARE(layer.current.value(&window), TDesktopPlace::Desktop);
        window.resize(203, 175);
        window.show();
        const QImage p1 = LoadPicture("P1").toImage(), p2 = LoadPicture("P2").toImage();
        QVERIFY(!p1.isNull() && p1 != p2);
        // Only under the mouse, and above the top-left corner strip it overlaps.
        QVERIFY(window.btnStick->Picture(TImgButton::Normal).isNull());
        QCOMPARE(window.btnStick->Picture(TImgButton::Hover).toImage(), p2);
        QCOMPARE(window.childAt(6, 4), window.btnStick);
        QVERIFY(!window.Stuck());
        // Clearing the record keeps only the places that the two clicks cause.
        layer.placed.clear();

        window.btnStick->click();
        QVERIFY(window.Stuck());
        QCOMPARE(layer.current.value(&window), TDesktopPlace::OnTop);
        QCOMPARE(window.btnStick->Picture(TImgButton::Hover).toImage(), p1);
        window.btnStick->click();
        QVERIFY(!window.Stuck());
        // Each click puts the window in its new layer exactly once, and the window stays shown
        // throughout.
        QCOMPARE(layer.placed, QList<TDesktopPlace>({TDesktopPlace::OnTop, TDesktopPlace::Desktop}));
        QCOMPARE(window.btnStick->Picture(TImgButton::Hover).toImage(), p2);
        QVERIFY(window.isVisible());
    }

    void windowIsPaintedInTheNoteColourWithABlackFrame()
    {
        TRecordingDesktopLayer layer;
        TVisualNote window;
        window.resize(120, 110);
        // The default colour, before any SetColorText.
        QCOMPARE(window.Color(), QColor(0xFA, 0xFF, 0x95));
        window.SetColorText("80C0FF");
        QCOMPARE(window.Color(), QColor(0x80, 0xC0, 0xFF));
        const QImage picture = window.grab().toImage();
        // The middle of the grab is in the note colour, and the middle of each outermost edge
        // pixel line is black.
        QCOMPARE(picture.pixelColor(60, 80), QColor(0x80, 0xC0, 0xFF));
        for (const QPoint edge : {QPoint(0, 60), QPoint(119, 60), QPoint(60, 0), QPoint(60, 109)})
            QCOMPARE(picture.pixelColor(edge), QColor(Qt::black));
    }

    void colourThatDoesNotReadLeavesTheColourAsItWas()
    {
        TRecordingDesktopLayer layer;
        TNoteWithFooter window;
        window.SetColorText("FFFF82");
        // The failed text throws and leaves both Color and the change count as they were after the
        // first call.
        QVERIFY_THROWS_EXCEPTION(EConvertError, window.SetColorText("GG0000"));
        QCOMPARE(window.Color(), QColor(0xFF, 0xFF, 0x82));
        QCOMPARE(window.colorChanges, 1);
    }

    void kindLaysItsContentIntoItsTextArea()
    {
        TRecordingDesktopLayer layer;
        TNoteWithFooter window;
        window.show();
        // A text that overflows, so that the note has a track bar to lay out.
        window.FullText = QStringLiteral("wiersz\n").repeated(30);
        window.LayoutText();
        window.resize(205, 219);
        // Processing events lets the resize reach the layout before the geometry is read.
        QCoreApplication::processEvents();
        // At 205 x 219 the label is 198 x 148, and the 24-pixel track bar shares its top and
        // height at the right.
        QCOMPARE(window.lblText->geometry(), QRect(3, 27, 198, 148));
        QCOMPARE(window.ScrollBar->geometry(), QRect(179, 27, 24, 148));
    }

    void edgeStripsTakeTheMouseBeforeEveryPart_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("text note") << 0;
        QTest::newRow("date note") << 1;
        QTest::newRow("checklist note") << 2;
    }
    void edgeStripsTakeTheMouseBeforeEveryPart()
    {
        QFETCH(int, kind);
        TRecordingDesktopLayer layer;
        std::unique_ptr<TVisualNote> window;
        // Kind 2 is a check note, which gets no text; kinds 0 and 1 are text kinds and get a long
        // text.
        if (kind == 2) {
            window = std::make_unique<TVisualCheckNote>();
        } else {
            auto* textNote = kind == 0 ? new TVisualTextNote : new TVisualDateNote;
            window.reset(textNote);
            // Long enough for the track bar, which lies along the right edge.
            textNote->FullText = QString(600, QLatin1Char('m'));
        }
        window->show();
        // Only the text kinds lay out text and must show the track bar, so their strips are
        // checked with the bar present.
        if (auto* textNote = qobject_cast<TVisualTextNote*>(window.get())) {
            textNote->LayoutText();
            QVERIFY(textNote->TrackBarShown());
        }
        // Every pixel of every strip reaches the strips, except where the stick button lies over a corner.
        const TNoteEdges* edges = window->Edges;
        for (const TResizeEdge edge : allEdges) {
            // The strip is clipped to the window, and each strip must still keep some area inside
            // it.
            const QRect area = edges->StripRect(edge) & window->rect();
            QVERIFY(!area.isEmpty());
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    QWidget* taker = window->childAt(x, y);
                    // Any pixel taken by another child, or by none, fails with the strip number,
                    // the point and the class found there.
                    QVERIFY2(taker == edges || taker == window->btnStick,
                             qPrintable(
                                 QStringLiteral("strip %1 at %2,%3 reaches %4")
                                     .arg(int(edge))
                                     .arg(x)
                                     .arg(y)
                                     .arg(taker ? QString::fromLatin1(taker->metaObject()->className()) : "nothing")));
                }
            }
        }
    }

    void stripUnderTheMouseShowsItsCursor_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("shape");
        // The window is 186 x 181; a corner comes before the edges it overlaps.
        QTest::newRow("right") << QPoint(182, 90) << int(Qt::SizeHorCursor);
        QTest::newRow("left") << QPoint(1, 90) << int(Qt::SizeHorCursor);
        QTest::newRow("top") << QPoint(90, 0) << int(Qt::SizeVerCursor);
        QTest::newRow("bottom") << QPoint(90, 179) << int(Qt::SizeVerCursor);
        // At 182,172 both the right edge and the bottom-right corner cover the point, and the
        // corner's diagonal cursor wins.
        QTest::newRow("bottom-right over the right edge") << QPoint(182, 172) << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom-left over the bottom edge") << QPoint(5, 179) << int(Qt::SizeBDiagCursor);
        QTest::newRow("top-left over the top edge") << QPoint(1, 0) << int(Qt::SizeFDiagCursor);
        QTest::newRow("top-right over the top edge") << QPoint(184, 1) << int(Qt::SizeBDiagCursor);
    }
    void stripUnderTheMouseShowsItsCursor()
    {
        QFETCH(QPoint, at);
        QFETCH(int, shape);
        TRecordingDesktopLayer layer;
        TVisualTextNote window;
        window.show();
        // A new text note opens at the 186 x 181 default, which the table's points assume.
        QCOMPARE(window.size(), QSize(186, 181));
        QCOMPARE(window.childAt(at), window.Edges);
        const QPoint local = window.Edges->mapFromParent(at);
        // A move with no button pressed, given in the strip's own coordinates, is what makes the
        // strip choose its cursor.
        QMouseEvent hover(QEvent::MouseMove, local, window.Edges->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(window.Edges, &hover);
        QCOMPARE(int(window.Edges->cursor().shape()), shape);
    }

    void scrollRangeEndsAtTheLastDrawnLine_data()
    {
        QTest::addColumn<bool>("dateNote");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("fontPixels");
        QTest::addColumn<qsizetype>("length");
        // A font size of 0 keeps the label's own font; the rows vary size, font, length and note
        // kind.
        QTest::newRow("text note") << false << QSize(186, 181) << 0 << qsizetype(700);
        QTest::newRow("narrowest") << false << QSize(100, 100) << 0 << qsizetype(700);
        QTest::newRow("wide, larger font") << false << QSize(420, 300) << 21 << qsizetype(3000);
        QTest::newRow("50,000 characters") << false << QSize(186, 181) << 0 << qsizetype(50000);
        QTest::newRow("date note") << true << QSize(205, 219) << 0 << qsizetype(1500);
        QTest::newRow("date note, small font") << true << QSize(260, 219) << 9 << qsizetype(1500);
    }
    void scrollRangeEndsAtTheLastDrawnLine()
    {
        QFETCH(bool, dateNote);
        QFETCH(QSize, size);
        QFETCH(int, fontPixels);
        QFETCH(qsizetype, length);
        TRecordingDesktopLayer layer;
        // The date note kind has content beneath the text, which shortens the label.
        const std::unique_ptr<TVisualTextNote> window(dateNote ? new TVisualDateNote : new TVisualTextNote);
        TNoteTextView* label = window->lblText;
        if (fontPixels > 0)
            label->setFont(ArialFont(fontPixels, false));
        // White behind the text, so that every pixel of a glyph shows.
        QPalette white = label->palette();
        white.setColor(QPalette::Window, Qt::white);
        label->setPalette(white);
        label->setAutoFillBackground(true);
        // The window is resized before it is shown, and the text is set after, so the layout runs
        // while the note is visible.
        window->resize(size);
        window->show();
        window->FullText = LongText(length);
        window->LayoutText();
        QVERIFY(window->TrackBarShown());
        // A long text is laid out while the note shows; the range follows.
        QTRY_VERIFY(label->IsComplete());

        // The label's text drawn whole, with the label's font and width, on a page that ends well below it.
        const QFontMetrics metrics(label->font());
        const int lineSpacing = metrics.lineSpacing();
        // A height of 1 << 24 leaves room for any of these texts, so the bounding rect gives the
        // full wrapped height.
        const QRect drawn = metrics.boundingRect(QRect(0, 0, label->WrapWidth(), 1 << 24),
                                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label->text());
        // Ten spare lines below the text let the check that the ink ends well above the bottom of
        // the page mean something.
        QImage page(label->WrapWidth(), drawn.height() + 10 * lineSpacing, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            painter.setFont(label->font());
            painter.drawText(page.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label->text());
        }
        const int lastInk = LowestInk(page, page.width());
        // The drawn text must be taller than the label, so that it scrolls, and must end more than
        // one line above the end of the page, so that it was not clipped.
        QVERIFY(lastInk > label->height() && lastInk < page.height() - lineSpacing);

        // Scrolling the bar to Max must set ScrollPosition to the same value.
        window->ScrollBar->SetPosition(window->ScrollBar->Max());
        QCOMPARE(window->ScrollPosition(), window->ScrollBar->Max());
        const QImage viewport = label->grab().toImage();
        // Only the WrapWidth columns are scanned, leaving out the track bar at the right.
        const int shownInk = LowestInk(viewport, label->WrapWidth());
        // The last drawn line shows, and nothing but its own descent lies below it.
        QCOMPARE(shownInk, lastInk - window->ScrollPosition());
        // Below the last line, less than one line spacing of blank rows may remain in the
        // viewport, so the range does not run past the text.
        QVERIFY2(
            viewport.height() - 1 - shownInk < lineSpacing,
            qPrintable(QStringLiteral("%1 blank pixels below the last line").arg(viewport.height() - 1 - shownInk)));
    }
};

QTEST_MAIN(TestVisualNote)
#include "test_visualnote.moc"
