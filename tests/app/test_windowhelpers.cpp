#include "app/WindowHelpersU.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {
// Ten pixels per character, so the table below can be read without a font.
int TenPerCharacter(const QString& line)
{
    return int(line.size()) * 10;
}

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
        QTest::newRow("long word after a space") << "ab cdefghij" << 50 << "ab cdefg hij" << 3;
        QTest::newRow("trailing line ends and blanks") << "ab\r\n  \r\n \t" << 50 << "ab" << 1;
        QTest::newRow("line ends counted") << "ab\r\ncd\r\n\r\nef" << 50 << "ab\r\ncd\r\n\r\nef" << 4;
        QTest::newRow("line end forgets the space") << "ab cd\r\nefghijk" << 50 << "ab cd\r\nefghi jk" << 3;
        QTest::newRow("lone CR keeps the next character") << "ab\rcd" << 50 << "ab\r\ncd" << 2;
        QTest::newRow("character wider than the label") << "WW" << 5 << "W W" << 2;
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
        const QFontMetrics metrics(label->font());
        auto measure = [&](const QString& line) { return metrics.horizontalAdvance(line); };
        const QString text = QStringLiteral("Zażółć gęślą jaźń, a potem WWWWWWWWWWWWWWWWWWWWWWWWWW i jeszcze "
                                            "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii oraz\r\nnowy wiersz "
                                            "z bardzo_długim_słowem_bez_odstępów_które_trzeba_podzielić.");
        for (const int width : {40, 77, 155, 300}) {
            const TWrappedText every = WrapText(text, width, measure);
            const TWrappedText skipping = WrapText(text, width, measure, metrics.maxWidth() + 1);
            QCOMPARE(skipping.text, every.text);
            QCOMPARE(skipping.lines, every.lines);
        }
    }

    void labelWrapsAsCountedWithItsOwnFont()
    {
        QWidget window;
        QLabel* label = ArialLabel(&window);
        const QFontMetrics metrics(label->font());
        label->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("Ala ma")) + 2);
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("Ala ma kota")) > label->width());

        QCOMPARE(WrapLabelText(label, QStringLiteral("Ala ma kota")), 2);
        QCOMPARE(label->text(), QStringLiteral("Ala ma kota"));
        QVERIFY(label->wordWrap());
        QCOMPARE(label->textFormat(), Qt::PlainText);

        // The label really shows as many lines as were counted.
        QLabel twoLines;
        twoLines.setFont(label->font());
        twoLines.setWordWrap(true);
        twoLines.setText(QStringLiteral("Ala\nkota"));
        QCOMPARE(label->heightForWidth(label->width()), twoLines.heightForWidth(label->width()));
    }

    void overlongWordIsSplitBeforeTheFirstCharacterThatDoesNotFit()
    {
        QWidget window;
        QLabel* label = ArialLabel(&window);
        const QFontMetrics metrics(label->font());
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
            QMouseEvent move(QEvent::MouseMove, grabbed, background->mapToGlobal(grabbed), Qt::NoButton,
                             Qt::RightButton, {});
            QApplication::sendEvent(background, &move);
            QCOMPARE(QCursor::pos() - window.pos(), grabbed);
        }
        QCOMPARE(window.pos(), QPoint(70, 130));

        QTest::mouseRelease(background, Qt::RightButton, {}, grabbed);
        QCursor::setPos(QCursor::pos() + QPoint(50, 50));
        QMouseEvent move(QEvent::MouseMove, grabbed, background->mapToGlobal(grabbed), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(background, &move);
        QCOMPARE(window.pos(), QPoint(70, 130));
    }
};

QTEST_MAIN(TestWindowHelpers)
#include "test_windowhelpers.moc"
