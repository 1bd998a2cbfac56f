/*
 * Checks the reminder's stored text in both directions. ReadReminderText turns stored text into a
 * TReminderForm, and ReminderFileText turns the form back into text. Most cases read a text,
 * inspect its fields and then compare the rewritten text with the input. Other cases fix which
 * number lines are refused with EConvertError and how the repeat fields choose between interval
 * and monthly repetition. The rest cover how Description builds a caption with a 40-unit message
 * fragment, and the icon table that links numbers, stored names, captions and list positions.
 */
#include "base/ErrorU.h"
#include "reminders/RemindDialogIcons.h"
#include "reminders/ReminderFormU.h"

#include <QTest>

// Registers the form with Qt's meta-type system so a QTest data column can hold whole forms, as
// the description cases do.
Q_DECLARE_METATYPE(TReminderForm)

namespace {
// The stored text as the store hands it over: the tag and every further line, joined with CR LF.
QString Stored(const QString& numbers, const QString& iconAndMessage)
{
    // The layout follows from the literal: the tag, the date and the time, then the three number
    // lines passed in (days, hours, day of month), then the start date, then the icon name and the
    // message. The message's own line breaks stay part of the message.
    return "Przypomnienie\r\n16.12.2026\r\n09:30\r\n" + numbers + "\r\n02.12.2026\r\n" + iconAndMessage;
}

// Builds a form directly, without the reader. The start date equals the date and RepeatHours keeps
// the form's default, so only days and day of month decide repetition in these rows.
TReminderForm WithMessage(int icon, const QString& message, const QString& days = "0", const QString& monthDay = "0")
{
    TReminderForm form;
    form.DateText = "16.12.2026";
    form.TimeText = "09:30";
    form.StartDate = form.DateText;
    form.Icon = icon;
    form.MessageText = message;
    form.RepeatDays = days;
    form.MonthDay = monthDay;
    return form;
}
}

class TestReminderForm : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a stored text with the message the reader must return. The message keeps its
    // own CR LF endings, including an empty middle line and a missing final break.
    void storedFormComesBackUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty message") << Stored("0\r\n0\r\n0", "ZAKUPY\r\n") << "";
        QTest::newRow("one line") << Stored("0\r\n0\r\n0", "ZAKUPY\r\nKup mleko\r\n") << "Kup mleko\r\n";
        QTest::newRow("several lines, one empty")
            << Stored("1\r\n12\r\n0", "RANDKA\r\npierwsza\r\n\r\ntrzecia\r\n") << "pierwsza\r\n\r\ntrzecia\r\n";
        QTest::newRow("no line break at the end") << Stored("0\r\n0\r\n31", "PRACA\r\nabc") << "abc";
        QTest::newRow("Polish letters and markup")
            << Stored("0\r\n0\r\n07", "WYJAZD\r\nZażółć <b>gęślą</b> jaźń\r\n") << "Zażółć <b>gęślą</b> jaźń\r\n";
    }
    void storedFormComesBackUnchanged()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        const TReminderForm form = ReadReminderText(text);
        QCOMPARE(form.DateText, QString("16.12.2026"));
        QCOMPARE(form.TimeText, QString("09:30"));
        QCOMPARE(form.StartDate, QString("02.12.2026"));
        QCOMPARE(form.MessageText, message);
        // The round trip is the main promise: writing the read form must give back exactly the
        // text that was read, so nothing in the message may be trimmed or normalised.
        QCOMPARE(ReminderFileText(form), text);
    }

    void fileEndingAtItsIconLineHasNoMessage()
    {
        // With no CR LF after the icon name, the message is empty and the writer adds the missing
        // line break. Here the rewritten text differs from the input by that final CR LF.
        const TReminderForm form = ReadReminderText(Stored("0\r\n0\r\n0", "DEADLINE"));
        QCOMPARE(form.Icon, 4);
        QCOMPARE(form.MessageText, QString());
        QCOMPARE(ReminderFileText(form), Stored("0\r\n0\r\n0", "DEADLINE\r\n"));
    }

    void numbersAreKeptAsWritten()
    {
        // Numbers stay strings, so leading zeros such as "007" and "05" survive the read; that is
        // what lets the round trip reproduce them.
        const TReminderForm form = ReadReminderText(Stored("007\r\n00\r\n05", "PACZKA\r\n"));
        QCOMPARE(form.RepeatDays, QString("007"));
        QCOMPARE(form.RepeatHours, QString("00"));
        QCOMPARE(form.MonthDay, QString("05"));
        QCOMPARE(form.Icon, 1);
    }

    void missingStartDateBecomesTheDate()
    {
        // The start-date line is empty here, so the reader falls back to the reminder's own date.
        const QString text = "Przypomnienie\r\n16.12.2026\r\n09:30\r\n0\r\n0\r\n5\r\n\r\nZAKUPY\r\n";
        QCOMPARE(ReadReminderText(text).StartDate, QString("16.12.2026"));
    }

    void unknownIconNameIsTheFirstIcon_data()
    {
        QTest::addColumn<QString>("name");
        // Name lookup is exact: a lower-case stored name, an unknown one and an empty line all
        // give icon 0. The writer then stores that icon's name in place of the original.
        QTest::newRow("other letter case") << "zakupy";
        QTest::newRow("unknown") << "KOT";
        QTest::newRow("empty") << "";
    }
    void unknownIconNameIsTheFirstIcon()
    {
        QFETCH(QString, name);
        const TReminderForm form = ReadReminderText(Stored("0\r\n0\r\n0", name + "\r\nx"));
        QCOMPARE(form.Icon, 0);
        QVERIFY(ReminderFileText(form).contains("\r\nWAZNA_DATA\r\nx"));
    }

    void damagedNumbersAreRefused_data()
    {
        QTest::addColumn<QString>("numbers");
        // Every row spoils one number line and must throw. The rows cover text, an empty line,
        // four digits, a sign, a blank, a fraction, a digit of another script, a day of month of
        // 32 or 100, and a missing last line.
        QTest::newRow("days not a number") << "abc\r\n0\r\n0";
        QTest::newRow("days empty") << "\r\n0\r\n0";
        QTest::newRow("days of four digits") << "1000\r\n0\r\n0";
        QTest::newRow("days negative") << "-1\r\n0\r\n0";
        QTest::newRow("days with a sign") << "+1\r\n0\r\n0";
        QTest::newRow("hours with a blank") << "0\r\n 5\r\n0";
        QTest::newRow("hours with a fraction") << "0\r\n1.5\r\n0";
        QTest::newRow("hours in other digits") << "0\r\n\u0663\r\n0";
        QTest::newRow("day of month 32") << "0\r\n0\r\n32";
        QTest::newRow("day of month 100") << "0\r\n0\r\n100";
        QTest::newRow("day of month missing") << "0\r\n0\r\n";
    }
    void damagedNumbersAreRefused()
    {
        QFETCH(QString, numbers);
        QVERIFY_THROWS_EXCEPTION(EConvertError, ReadReminderText(Stored(numbers, "ZAKUPY\r\nx")));
    }

    void truncatedFileIsRefused()
    {
        // The text stops after the first number line, so the hours, day of month, start date and
        // icon lines are absent and the reader throws instead of filling in defaults.
        QVERIFY_THROWS_EXCEPTION(EConvertError, ReadReminderText("Przypomnienie\r\n16.12.2026\r\n09:30\r\n5"));
    }

    void repetition_data()
    {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("monthDay");
        QTest::addColumn<bool>("interval");
        QTest::addColumn<bool>("monthly");
        // Interval repetition follows from the numeric value of days or hours, so "00" and "000"
        // mean no interval. A nonzero day of month gives monthly repetition only when no interval
        // is set, and "00" as day of month means none.
        QTest::newRow("one-time") << "0"
                                  << "0"
                                  << "0" << false << false;
        QTest::newRow("days") << "3"
                              << "0"
                              << "0" << true << false;
        QTest::newRow("hours") << "0"
                               << "24"
                               << "0" << true << false;
        QTest::newRow("monthly") << "0"
                                 << "0"
                                 << "15" << false << true;
        QTest::newRow("both: the interval wins") << "1"
                                                 << "0"
                                                 << "15" << true << false;
        QTest::newRow("interval of no time") << "00"
                                             << "000"
                                             << "0" << false << false;
        QTest::newRow("interval of no time, monthly") << "00"
                                                      << "0"
                                                      << "15" << false << true;
        QTest::newRow("day of month 00") << "0"
                                         << "0"
                                         << "00" << false << false;
    }
    void repetition()
    {
        QFETCH(QString, days);
        QFETCH(QString, hours);
        QFETCH(QString, monthDay);
        QFETCH(bool, interval);
        QFETCH(bool, monthly);
        const TReminderForm form = ReadReminderText(Stored(days + "\r\n" + hours + "\r\n" + monthDay, "ZAKUPY\r\n"));
        QCOMPARE(form.RepeatsByInterval(), interval);
        QCOMPARE(form.RepeatsMonthly(), monthly);
        QCOMPARE(form.IsRepeating(), interval || monthly);
    }

    void description_data()
    {
        QTest::addColumn<TReminderForm>("form");
        QTest::addColumn<QString>("description");
        // Forty characters is the fragment's limit: forty come back whole, and forty-one are cut
        // to forty followed by "...".
        const QString forty(40, QLatin1Char('x'));
        QTest::newRow("one-time with a message")
            << WithMessage(6, "Kup mleko\r\n") << "Zakupy | Fragment: Kup mleko\r\n";
        // Repeating forms start with "Cykliczne", then the icon caption, then the fragment, which
        // appears only when there is a message. A days value of "00" means no repetition, so that
        // row shows the caption alone.
        QTest::newRow("repeating without a message") << WithMessage(0, "", "1") << "Cykliczne | Ważna data";
        QTest::newRow("monthly") << WithMessage(5, "a", "0", "3") << "Cykliczne | Wykrzyknik | Fragment: a";
        QTest::newRow("interval of no time") << WithMessage(9, "", "00") << "Randka";
        QTest::newRow("40 characters in full") << WithMessage(1, forty) << "Paczka | Fragment: " + forty;
        QTest::newRow("41 characters cut") << WithMessage(1, forty + "y") << "Paczka | Fragment: " + forty + "...";
        // The cut counts UTF-16 units. With 39 x's and then CR LF, the CR is kept and the LF
        // dropped. A character outside the Basic Multilingual Plane takes two units, so cutting at
        // unit 40 would leave half of it; the fragment therefore stops after the 39 x's.
        QTest::newRow("CR LF pair cut in two")
            << WithMessage(4, QString(39, 'x') + "\r\nz") << "Deadline | Fragment: " + QString(39, 'x') + "\r...";
        QTest::newRow("never half a character")
            << WithMessage(7, QString(39, 'x') + QString::fromUtf8("\U0001F600") + "z")
            << "Praca | Fragment: " + QString(39, 'x') + "...";
        // Markup passes through unchanged, as plain text.
        QTest::newRow("markup stays text") << WithMessage(2, "<b>x</b>") << "Rozmowa | Fragment: <b>x</b>";
    }
    void description()
    {
        QFETCH(TReminderForm, form);
        QFETCH(QString, description);
        QCOMPARE(form.Description(), description);
    }

    void iconTable()
    {
        // Names are indexed by icon number, while IconCaptions lists the captions in picker order;
        // IconToItem and ItemToIcon convert between the two. For example, icon 5, WYKRZYKNIK, is
        // item 1.
        const QStringList names {"WAZNA_DATA", "PACZKA", "ROZMOWA", "SPOTKANIE", "DEADLINE",
                                 "WYKRZYKNIK", "ZAKUPY", "PRACA",   "WYJAZD",    "RANDKA"};
        const QStringList captions {"Ważna data", "Paczka", "Rozmowa", "Spotkanie", "Deadline",
                                    "Wykrzyknik", "Zakupy", "Praca",   "Wyjazd",    "Randka"};
        for (int icon = 0; icon < IconCount; ++icon) {
            QCOMPARE(IconToName(icon), names[icon]);
            QCOMPARE(NameToIcon(names[icon]), icon);
            QCOMPARE(ItemToIcon(IconToItem(icon)), icon);
            QCOMPARE(IconCaptions()[IconToItem(icon)], captions[icon]);
            QCOMPARE(IconCaption(icon), captions[icon]);
        }
        QCOMPARE(IconCaptions(),
                 QStringList({"Ważna data", "Wykrzyknik", "Rozmowa", "Spotkanie", "Zakupy", "Paczka", "Deadline",
                              "Praca", "Wyjazd", "Randka"}));
        // Numbers outside the table, whether negative or past its end, fall back to the first
        // icon, its name and item 0.
        for (int outside : {-1, 10, 255}) {
            QCOMPARE(IconToName(outside), QString("WAZNA_DATA"));
            QCOMPARE(IconToItem(outside), 0);
            QCOMPARE(ItemToIcon(outside), 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestReminderForm)
#include "test_reminderform.moc"
