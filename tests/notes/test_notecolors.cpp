/*
 * Checks the two-way conversion between a colour value and its six-digit text, in which the low
 * byte comes first, giving red, green and blue pairs. Each check is table-driven: a _data slot
 * fills the rows, and its partner fetches each row and compares.
 */
#include "base/ErrorU.h"
#include "notes/NoteColorsU.h"

#include <QTest>

class TestNoteColors : public QObject
{
    Q_OBJECT

private slots:
    void colorToText_data()
    {
        QTest::addColumn<TColorValue>("color");
        QTest::addColumn<QString>("text");
        // 0x0082FFFF has FF in its two low bytes, so the text starts with FFFF and ends with the
        // 82 of the third byte.
        QTest::newRow("red in the low byte") << TColorValue(0x0082FFFF) << "FFFF82";
        QTest::newRow("mixed") << TColorValue(0x00A2A258) << "58A2A2";
        QTest::newRow("black") << TColorValue(0) << "000000";
        QTest::newRow("high byte ignored") << TColorValue(0xFF010203) << "030201";
    }
    void colorToText()
    {
        QFETCH(TColorValue, color);
        QFETCH(QString, text);
        QCOMPARE(ColorToText(color), text);
    }

    void textToColor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TColorValue>("color");
        QTest::newRow("lower case") << "ffff82" << TColorValue(0x0082FFFF);
        QTest::newRow("upper case") << "FFFF82" << TColorValue(0x0082FFFF);
        QTest::newRow("black") << "000000" << TColorValue(0);
        // The third pair may be a single digit, so 8 reads as 08 in the third byte.
        QTest::newRow("five characters: blue of one digit") << "ffff8" << TColorValue(0x0008FFFF);
        QTest::newRow("characters after the sixth") << "123456zz" << TColorValue(0x00563412);
    }
    void textToColor()
    {
        QFETCH(QString, text);
        QFETCH(TColorValue, color);
        QCOMPARE(TextToColor(text), color);
        // Writing a row's value and reading it back must give the same value, even for rows whose
        // text was short or overlong.
        QCOMPARE(TextToColor(ColorToText(color)), color);
    }

    void textToColorRefuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("four characters: third pair empty") << "ffff";
        QTest::newRow("not hexadecimal") << "gg0000";
        QTest::newRow("empty") << "";
        QTest::newRow("leading hash") << "#ffff8";
        QTest::newRow("sign") << "ff-f82";
        QTest::newRow("blank inside") << "ff f82";
        QTest::newRow("full-width digit") << QString::fromUtf8("ffff8\uFF12");
    }
    void textToColorRefuses()
    {
        QFETCH(QString, text);
        // Every row must throw EConvertError instead of returning a value.
        QVERIFY_THROWS_EXCEPTION(EConvertError, TextToColor(text));
    }
};

QTEST_GUILESS_MAIN(TestNoteColors)
#include "test_notecolors.moc"
