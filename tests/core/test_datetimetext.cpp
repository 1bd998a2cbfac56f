/*
 * Tests the text conversions of dates, times, booleans and integers: TextToDate, TextToTime,
 * TextToBool and TextToInt parse strictly and throw EConvertError on any text they refuse, and
 * DateToText, TimeToText and BoolToText write forms the parsers accept. Each data row pairs a text
 * with its expected value, an invalid date or time, or −1 for booleans, marking a refused text;
 * accepted dates and times must also write back to the very same text.
 */
#include "base/ErrorU.h"
#include "tasks/DateTimeTextU.h"

#include <QTest>

class TestDateTimeText : public QObject
{
    Q_OBJECT

private slots:
    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // invalid: refused
        // Dates are dd.MM.yyyy with two-digit day and month and a four-digit year; 29.02 passes
        // only in a leap year.
        QTest::newRow("plain") << "05.03.2026" << QDate(2026, 3, 5);
        QTest::newRow("leap day") << "29.02.2012" << QDate(2012, 2, 29);
        QTest::newRow("no leap day") << "29.02.2011" << QDate();
        QTest::newRow("31 February") << "31.02.2011" << QDate();
        QTest::newRow("month 13") << "01.13.2011" << QDate();
        QTest::newRow("one-digit day") << "5.03.2026" << QDate();
        QTest::newRow("two-digit year") << "05.03.26" << QDate();
        QTest::newRow("other separator") << "05-03-2026" << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("trailing blank") << "05.03.2026 " << QDate();
        QTest::newRow("trailing line break") << "05.03.2026\n" << QDate();
        // Digits other than ASCII ones are refused.
        QTest::newRow("other digits") << QStringLiteral("٠٥.٠٣.٢٠٢٦") << QDate();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        // An invalid expected date means the text must throw; otherwise it must parse and write
        // back unchanged, which also requires DateToText to pad to two digits.
        if (!date.isValid()) {
            QVERIFY_THROWS_EXCEPTION(EConvertError, TextToDate(text));
            return;
        }
        QCOMPARE(TextToDate(text), date);
        QCOMPARE(DateToText(date), text);
    }

    void times_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");
        // Times are HH:mm from 00:00 to 23:59; 24:00, seconds, one-digit hours, empty text and
        // signs are refused.
        QTest::newRow("midnight") << "00:00" << QTime(0, 0);
        QTest::newRow("last minute") << "23:59" << QTime(23, 59);
        QTest::newRow("24:00") << "24:00" << QTime();
        QTest::newRow("minute 60") << "12:60" << QTime();
        QTest::newRow("one-digit hour") << "9:05" << QTime();
        QTest::newRow("with seconds") << "09:05:00" << QTime();
        QTest::newRow("empty") << "" << QTime();
        QTest::newRow("sign") << "+9:05" << QTime();
    }
    void times()
    {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        if (!time.isValid()) {
            QVERIFY_THROWS_EXCEPTION(EConvertError, TextToTime(text));
            return;
        }
        QCOMPARE(TextToTime(text), time);
        QCOMPARE(TimeToText(time), text);
    }

    void booleans_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value"); // -1: refused
        // Any integer text other than zero reads as true, "-1" and a 21-digit number past any
        // integer type included; True and False match in any case, and "-000" is zero, so false.
        QTest::newRow("-1") << "-1" << 1;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("any integer") << "7" << 1;
        QTest::newRow("huge integer") << "100000000000000000000" << 1;
        QTest::newRow("True") << "True" << 1;
        QTest::newRow("FALSE") << "FALSE" << 0;
        QTest::newRow("tRuE") << "tRuE" << 1;
        QTest::newRow("signed zeros") << "-000" << 0;
        QTest::newRow("word") << "tak" << -1;
        QTest::newRow("sign alone") << "-" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void booleans()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        // A negative expected value means the text must throw; else the parsed value must equal
        // value == 1.
        if (value < 0)
            QVERIFY_THROWS_EXCEPTION(EConvertError, TextToBool(text));
        else
            QCOMPARE(TextToBool(text), value == 1);
    }

    // True is written as "-1", not "1", and the "-1" row reads it back as true.
    void booleansAreWrittenAsMinusOneAndZero()
    {
        QCOMPARE(BoolToText(true), QStringLiteral("-1"));
        QCOMPARE(BoolToText(false), QStringLiteral("0"));
    }

    void integers()
    {
        // TextToInt accepts an optional sign and leading zeros and takes INT_MIN, but refuses
        // empty text, trailing letters, values above INT_MAX, a lone sign, a leading blank and
        // non-ASCII digits.
        QCOMPARE(TextToInt("-40"), -40);
        QCOMPARE(TextToInt("419"), 419);
        QCOMPARE(TextToInt("+0000000007"), 7);
        QCOMPARE(TextToInt("-2147483648"), INT_MIN);
        QVERIFY_THROWS_EXCEPTION(EConvertError, TextToInt(""));
        QVERIFY_THROWS_EXCEPTION(EConvertError, TextToInt("12a"));
        QVERIFY_THROWS_EXCEPTION(EConvertError, TextToInt("99999999999"));
        QVERIFY_THROWS_EXCEPTION(EConvertError, TextToInt("2147483648"));
        QVERIFY_THROWS_EXCEPTION(EConvertError, TextToInt("-"));
        QVERIFY_THROWS_EXCEPTION(EConvertError, TextToInt(" 5"));
        QVERIFY_THROWS_EXCEPTION(EConvertError, TextToInt(QStringLiteral("١٢")));
    }
};

QTEST_GUILESS_MAIN(TestDateTimeText)
#include "test_datetimetext.moc"
