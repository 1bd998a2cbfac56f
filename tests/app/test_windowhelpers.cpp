/*
 * Tests the text wrapping helpers with a fixed ten-pixel measure and with an 11-pixel Arial font,
 * and also tests the label wrapper and the background drag that moves a frameless window.
 * WrapMeasuringWholeLines restates the wrapping rule by measuring the whole current line after
 * every character, and piecewiseMeasuringWrapsAsTheWholeLineWould checks WrapText against it. The
 * other cases check WrapText's results with and without a widest-character hint. They also bound
 * how many characters the measure is handed in total.
 */
#include "windowkit/WindowHelpersU.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <cmath>

namespace {
// Ten pixels per character, so the table below can be read without a font.
int TenPerCharacter(const QString& line)
{
    // Counts UTF-16 code units, so a surrogate pair measures 20.
    return int(line.size()) * 10;
}

// The rule as first written: the whole line is measured again after every character.
TWrappedText WrapMeasuringWholeLines(const QString& text, int width,
                                     const std::function<qreal(const QString&)>& measure)
{
    // Trailing characters at or below U+0020 (spaces, tabs, CR, LF) are dropped first, so a
    // closing line end adds no line: "ab\r\n  \r\n \t" becomes "ab".
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].unicode() <= ' ')
        --end;
    const QString source = text.left(end);
    QString line;
    TWrappedText wrapped;
    // space is the source index of the last space on the current line, or -1; resultAtSpace is the
    // output length just after that space, so a wrap can cut the output back to it.
    qsizetype space = -1, resultAtSpace = 0, i = 0;
    while (i < source.size()) {
        const QChar ch = source[i];
        line.append(ch);
        wrapped.text.append(ch);
        // A CR ends the line and forgets its space. A following LF is consumed, and a lone CR gets
        // an LF appended, so "ab\rcd" comes out as "ab\r\ncd".
        if (ch == QLatin1Char('\r')) {
            line.clear();
            space = -1;
            wrapped.text.append(QLatin1Char('\n'));
            ++wrapped.lines;
            i += (i + 1 < source.size() && source[i + 1] == QLatin1Char('\n')) ? 2 : 1;
            continue;
        }
        // A space joins the line but is never measured itself, so a space alone never causes a
        // wrap.
        if (ch == QLatin1Char(' ')) {
            space = i;
            resultAtSpace = wrapped.text.size();
            ++i;
            continue;
        }
        // The low half of a pair was already measured with its high half, so it is skipped. The
        // high half is measured with its partner ahead, so the pair never splits: in "abcd" plus
        // an emoji at width 50, the line measures 60 and the whole pair moves on.
        const bool pairEnd = ch.isLowSurrogate() && line.size() > 1 && line[line.size() - 2].isHighSurrogate();
        const bool pairStart = ch.isHighSurrogate() && i + 1 < source.size() && source[i + 1].isLowSurrogate();
        // A line of one character always fits, which is why "WW" at width 5 gives "W W"; a line
        // exactly as wide as width still fits.
        if (line.size() > 1 && !pairEnd && qRound(measure(pairStart ? line + source[i + 1] : line)) > width) {
            line.clear();
            ++wrapped.lines;
            if (space >= 0) {
                // With a space on the line, the output is cut back to just after it, so that space
                // becomes the break, and reading restarts at the next word.
                wrapped.text.truncate(resultAtSpace);
                i = space + 1;
                space = -1;
            } else {
                // Without a space, the character just added is replaced by a space and i is left
                // alone, so it is read again as the first of the new line: "abcdefg" at 50 gives
                // "abcde fg".
                wrapped.text.chop(1);
                wrapped.text.append(QLatin1Char(' '));
            }
            continue;
        }
        ++i;
    }
    return wrapped;
}

// Parented to the given window, so it is deleted with it.
QLabel* ArialLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    label->setFont(font);
    return label;
}
}

class TestWindowHelpers : public QObject
{
    Q_OBJECT

private slots:
    void wrapText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("wrapped");
        QTest::addColumn<int>("lines");
        QTest::newRow("empty") << "" << 50 << "" << 1;
        QTest::newRow("fits") << "ab cd" << 50 << "ab cd" << 1;
        QTest::newRow("exactly as wide") << "abcde" << 50 << "abcde" << 1;
        QTest::newRow("third word wraps at the space") << "ab cd ef" << 50 << "ab cd ef" << 2;
        QTest::newRow("long word split where it stops fitting") << "abcdefg" << 50 << "abcde fg" << 2;
        QTest::newRow("long word split twice") << "abcdefghijkl" << 50 << "abcde fghij kl" << 3;
        // The break at the space leaves "cdefghij" on a line of its own, where it is split again
        // after "cdefg".
        QTest::newRow("long word after a space") << "ab cdefghij" << 50 << "ab cdefg hij" << 3;
        QTest::newRow("trailing line ends and blanks") << "ab\r\n  \r\n \t" << 50 << "ab" << 1;
        // Three CRs after the first line give four lines, the empty one included.
        QTest::newRow("line ends counted") << "ab\r\ncd\r\n\r\nef" << 50 << "ab\r\ncd\r\n\r\nef" << 4;
        // The space in "ab cd" belongs to the first line; after the CR, "efghijk" has none and is
        // split.
        QTest::newRow("line end forgets the space") << "ab cd\r\nefghijk" << 50 << "ab cd\r\nefghi jk" << 3;
        QTest::newRow("lone CR keeps the next character") << "ab\rcd" << 50 << "ab\r\ncd" << 2;
        QTest::newRow("character wider than the label") << "WW" << 5 << "W W" << 2;
        QTest::newRow("surrogate pair never split") << "abcd\U0001F600e" << 50 << "abcd \U0001F600e" << 2;
    }
    void wrapText()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, wrapped);
        QFETCH(int, lines);
        const TWrappedText result = WrapText(text, width, TenPerCharacter);
        QCOMPARE(result.text, wrapped);
        QCOMPARE(result.lines, lines);
        // Skipping the measurements that cannot overflow changes nothing.
        const TWrappedText skipping = WrapText(text, width, TenPerCharacter, 10);
        QCOMPARE(skipping.text, wrapped);
        QCOMPARE(skipping.lines, lines);
    }

    void skippingMeasurementsKeepsTheResultWithARealFont()
    {
        QWidget window;
        QLabel* label = ArialLabel(&window);
        const QFontMetricsF metrics(label->font());
        auto measure = [&](const QString& line) { return metrics.horizontalAdvance(line); };
        const QString text = QStringLiteral("Zażółć gęślą jaźń, a potem WWWWWWWWWWWWWWWWWWWWWWWWWW i jeszcze "
                                            "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii oraz\r\nnowy wiersz "
                                            "z bardzo_długim_słowem_bez_odstępów_które_trzeba_podzielić.");
        for (const int width : {40, 77, 155, 300}) {
            const TWrappedText every = WrapText(text, width, measure);
            // The hint is one pixel above the font's widest glyph rounded up, so it is not below
            // any character's width.
            const TWrappedText skipping = WrapText(text, width, measure, int(std::ceil(metrics.maxWidth())) + 1);
            QCOMPARE(skipping.text, every.text);
            QCOMPARE(skipping.lines, every.lines);
        }
    }

    void piecewiseMeasuringWrapsAsTheWholeLineWould()
    {
        QWidget window;
        QLabel* label = ArialLabel(&window);
        const QFontMetricsF metrics(label->font());
        auto measure = [&](const QString& line) { return metrics.horizontalAdvance(line); };
        // Kerning pairs, combining marks and letters outside the basic plane across the seams.
        const QString text = QStringLiteral("AVAVAVAVAVAVAV To Ty Wa Yo LTA P.A. Za\u0301z\u0307o\u0301l\u0328c\u0301 "
                                            "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301 "
                                            "\U0001D400\U0001D401\U0001D402\U0001D403\U0001D404 ffiffiffiffi");
        // Widths 30 to 198 in steps of 7 put the breaks at many different places in the text.
        for (int width = 30; width <= 200; width += 7) {
            const TWrappedText piecewise = WrapText(text, width, measure);
            const TWrappedText whole = WrapMeasuringWholeLines(text, width, measure);
            QCOMPARE(piecewise.text, whole.text);
            QCOMPARE(piecewise.lines, whole.lines);
        }
    }

    void workStaysLinearInTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        const int n = 200000;
        QTest::newRow("zero-width spaces") << QString(n, QChar(0x200B)) << 1;
        QTest::newRow("combining accents on one letter") << QLatin1Char('a') + QString(n, QChar(0x0301)) << 1;
        // Four letters fill 40 of 50 pixels, the zero-width spaces add nothing, and the second b
        // makes 60, so it wraps.
        QTest::newRow("zero-width spaces after a full line")
            << QString(4, QLatin1Char('a')) + QString(n, QChar(0x200B)) + QStringLiteral("bb") << 2;
        // 200000 letters at five per line give 40000 lines.
        QTest::newRow("one long word") << QString(n, QLatin1Char('a')) << n / 5;
        // The last line end is dropped, so 28571 repeats give 28571 lines.
        QTest::newRow("many short lines") << QStringLiteral("ab cd\r\n").repeated(n / 7) << n / 7;
    }
    void workStaysLinearInTheText()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        // Ten pixels per character, none for the characters that take no room of their own.
        qsizetype measured = 0;
        auto measure = [&measured](const QString& piece) {
            // measured sums the lengths of every string handed to the measure; the bound of 20 per
            // text character keeps the total linear even on lines that are long in characters but
            // narrow.
            measured += piece.size();
            int width = 0;
            for (const QChar ch : piece)
                width += ch == QChar(0x200B) || ch.category() == QChar::Mark_NonSpacing ? 0 : 10;
            return width;
        };
        // Runs once with a widest-character hint of 0 and once with 10.
        for (const int widestChar : {0, 10}) {
            measured = 0;
            QCOMPARE(WrapText(text, 50, measure, widestChar).lines, lines);
            QVERIFY2(measured <= 20 * text.size(), qPrintable(QString::number(measured)));
        }
    }

    void labelWrapsAsCountedWithItsOwnFont()
    {
        QWidget window;
        QLabel* label = ArialLabel(&window);
        const QFontMetrics metrics(label->font());
        // Two pixels more than "Ala ma" leave no room for " kota", so the break falls at the
        // second space.
        label->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("Ala ma")) + 2);
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("Ala ma kota")) > label->width());

        QCOMPARE(WrapLabelText(label, QStringLiteral("Ala ma kota")), 2);
        // A break at a space leaves the text exactly as it was.
        QCOMPARE(label->text(), QStringLiteral("Ala ma kota"));
        QVERIFY(label->wordWrap());
        QCOMPARE(label->textFormat(), Qt::PlainText);

        // The label really shows as many lines as were counted.
        QLabel twoLines;
        twoLines.setFont(label->font());
        twoLines.setWordWrap(true);
        twoLines.setText(QStringLiteral("Ala\nkota"));
        // Equal heights at the same width show the label lays out two lines.
        QCOMPARE(label->heightForWidth(label->width()), twoLines.heightForWidth(label->width()));
    }

    void overlongWordIsSplitBeforeTheFirstCharacterThatDoesNotFit()
    {
        QWidget window;
        QLabel* label = ArialLabel(&window);
        const QFontMetrics metrics(label->font());
        // Exactly as wide as "Konstantynopol", which therefore still fits, so the split falls
        // before "i".
        label->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("Konstantynopol")));

        QCOMPARE(WrapLabelText(label, QStringLiteral("Konstantynopolitańczyk")), 2);
        QCOMPARE(label->text(), QStringLiteral("Konstantynopol itańczyk"));
    }

    void draggingTheBackgroundMovesItsWindow()
    {
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setGeometry(100, 100, 300, 200);
        auto* background = new QWidget(&window);
        background->setGeometry(0, 0, 300, 200);
        AttachBackgroundDrag(background);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Grabbed 30 pixels right of the left edge, with the right button: any button drags.
        const QPoint grabbed(30, 10);
        QCursor::setPos(window.pos() + grabbed);
        QTest::mousePress(background, Qt::RightButton, {}, grabbed);
        for (const QPoint step : {QPoint(40, 25), QPoint(-70, 5)}) {
            QCursor::setPos(QCursor::pos() + step);
            // The event's positions name the grab point as it was before the step; only the cursor
            // has moved by it.
            QMouseEvent move(QEvent::MouseMove, grabbed, background->mapToGlobal(grabbed), Qt::NoButton,
                             Qt::RightButton, {});
            QApplication::sendEvent(background, &move);
            // The window has moved so that the grabbed point stays under the cursor.
            QCOMPARE(QCursor::pos() - window.pos(), grabbed);
        }
        // The steps sum to (-30, 30) from the starting (100, 100).
        QCOMPARE(window.pos(), QPoint(70, 130));

        QTest::mouseRelease(background, Qt::RightButton, {}, grabbed);
        QCursor::setPos(QCursor::pos() + QPoint(50, 50));
        // After the release, a move with no button down leaves the window where it was.
        QMouseEvent move(QEvent::MouseMove, grabbed, background->mapToGlobal(grabbed), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(background, &move);
        QCOMPARE(window.pos(), QPoint(70, 130));
    }
};

QTEST_MAIN(TestWindowHelpers)
#include "test_windowhelpers.moc"
