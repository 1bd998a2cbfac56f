// The calendar's export and import. Runs with TZ=Europe/Warsaw; the exported file is also read by Python's
// icalendar package (read_calendar.py), a reader independent of libical.
#include "RepeatingFormU.h"
#include "base/ErrorU.h"
#include "reminders/CalendarExportU.h"
#include "reminders/CalendarImportU.h"
#include "reminders/NextOccurrenceU.h"
#include "reminders/RemindDialogIcons.h"
#include "tasks/DateTimeTextU.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// This zone name goes into the export. The offsets expected from the Python reader follow from it.
const QByteArray zone = "Europe/Warsaw";
// Now, for every row: a Sunday morning in winter.
const QDateTime now(QDate(2027, 1, 10), QTime(8, 0));

TReminderForm Reminder(const QString& date, const QString& time, const QString& days, const QString& hours,
                       const QString& monthDay, const QString& message)
{
    // The start date equals the due date.
    TReminderForm form = Repeating(date, time, days, hours, monthDay, date);
    form.MessageText = message;
    // For example, "Dentysta" has eight characters, so its icon is 8 % IconCount.
    form.Icon = int(message.size() % IconCount); // pictures other than the first in most rows
    return form;
}

// What Python's icalendar reads from the file.
QJsonObject ReadWithPython(const QByteArray& text)
{
    // The temporary folder and its file are removed when the function returns, after Python has
    // finished.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("export.ics"));
    QFile file(path);
    // A write failure returns an empty object, so the later comparisons fail instead of the test
    // crashing.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    file.close();
    QProcess python;
    python.start(QStringLiteral(STICKORA_SYSTEM_PYTHON), {QStringLiteral(STICKORA_CALENDAR_READER), path});
    // Python gets up to 60 seconds. A timeout or a non-zero exit puts stderr in the test log and
    // returns an empty object.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning() << python.readAllStandardError();
        return {};
    }
    // Python's stdout is read as one JSON object; the tests use its "zones" and "items" keys.
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// The rule of the file's event as written, unfolded; empty without one.
QString EventRule(const QByteArray& text)
{
    // Long iCalendar lines are folded as CRLF followed by a space. Removing that pair rejoins
    // them, so a long BYYEARDAY rule is compared whole.
    const QString unfolded = QString::fromUtf8(text).replace(QStringLiteral("\r\n "), QString());
    // Only the text after the first VEVENT is searched. The yearly RRULEs inside a VTIMEZONE,
    // which comes before it, are never matched.
    const QString event = unfolded.section(QStringLiteral("BEGIN:VEVENT"), 1);
    for (const QString& line : event.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QStringLiteral("RRULE:")))
            return line.mid(6);
    }
    return {};
}

// The dates and times of the program's own occurrences of a monthly reminder, each found as the reminder
// finds its next one when it has just been shown.
QStringList MonthlyOccurrences(TReminderForm form, int count)
{
    QStringList list;
    for (int n = 0; n < count; ++n) {
        list.append(form.DateText + QLatin1Char(' ') + form.TimeText);
        // One minute past the due time stands for just after showing. MoveToNextOccurrence then
        // steps to the following month instead of returning the same date. The form is a copy, so
        // the caller's form is unchanged.
        form.MoveToNextOccurrence(form.DueWallTime().addSecs(60));
    }
    return list;
}
}

class TestCalendar : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void readByAnotherReader();
    void zoneUnknownToLibicalIsWrittenInUtc();
    void monthlyRuleMatchesProgram_data();
    void monthlyRuleMatchesProgram();
    void commonProgramExport();
    void damagedFiles_data();
    void damagedFiles();
};

void TestCalendar::roundTrip_data()
{
    QTest::addColumn<TReminderForm>("form");
    QTest::addColumn<QString>("rule");

    // A one-time reminder is written without an RRULE.
    QTest::newRow("one-time") << Reminder("20.01.2027", "10:00", "0", "0", "0", "Dentysta") << QString();
    QTest::newRow("every 3 days") << Reminder("11.01.2027", "07:30", "3", "0", "0", "Podlać kwiaty")
                                  << "FREQ=DAILY;INTERVAL=3";
    // Days and hours become one hourly interval: 2 × 24 + 6 = 54.
    QTest::newRow("every 2 days and 6 hours")
        << Reminder("12.01.2027", "18:15", "2", "6", "0", "Lek\r\nPo jedzeniu") << "FREQ=HOURLY;INTERVAL=54";
    QTest::newRow("every 5 hours") << Reminder("10.01.2027", "09:00", "0", "5", "0", "Przerwa")
                                   << "FREQ=HOURLY;INTERVAL=5";
    // The largest values still fit one interval: 999 × 24 + 23 = 23999.
    QTest::newRow("every 999 days and 23 hours")
        << Reminder("10.01.2027", "09:00", "999", "23", "0", "Rzadko") << "FREQ=HOURLY;INTERVAL=23999";
    // Every month has a 15th, so a plain BYMONTHDAY is enough.
    QTest::newRow("monthly on the 15th") << Reminder("15.01.2027", "12:00", "0", "0", "15", "Czynsz")
                                         << "FREQ=MONTHLY;BYMONTHDAY=15";
    // Days 29–31 are written as days of the year. January and February count from the year's start
    // and the later months from its end, so one list fits both common and leap years. For the
    // 29th, 60 is 29 February in a leap year but 1 March in a common one.
    QTest::newRow("monthly on the 29th, in March of a common year")
        << Reminder("01.03.2027", "12:00", "0", "0", "29", "Rachunek")
        << "FREQ=YEARLY;BYYEARDAY=29,60,-278,-247,-217,-186,-156,-125,-94,-64,-33,-3";
    // For February, -306 is 1 March in both kinds of year: day 60 of 365 and day 61 of 366.
    QTest::newRow("monthly on the 30th") << Reminder(
        "30.01.2027", "06:00", "0", "0", "30",
        "Raport") << "FREQ=YEARLY;BYYEARDAY=30,-306,-277,-246,-216,-185,-155,-124,-93,-63,-32,-2";
    // -276 is 31 March (day 90 of 365), and -245 is 1 May, standing in for April's missing 31st.
    QTest::newRow("monthly on the 31st, from a month without it")
        << Reminder("01.03.2027", "20:00", "0", "0", "31", "Podsumowanie")
        << "FREQ=YEARLY;BYYEARDAY=31,-306,-276,-245,-215,-184,-154,-123,-92,-62,-31,-1";
}

void TestCalendar::roundTrip()
{
    QFETCH(TReminderForm, form);
    QFETCH(QString, rule);
    // One reminder and no to-dos. Written counts the items written.
    const TCalendarExport exported = CalendarExportText({form}, {}, zone, now);
    QCOMPARE(exported.Written, 1);
    QCOMPARE(EventRule(exported.Text), rule);

    const TCalendarImport imported = ReadCalendarText(exported.Text, now);
    QCOMPARE(imported.Reminders.size(), 1);
    // The reader maps the exported rule back to a repeat, so nothing is turned one-time and
    // nothing is skipped.
    QCOMPARE(imported.MadeOneTime, QStringList());
    QCOMPARE(imported.Skipped, 0);
    const TReminderForm& back = imported.Reminders.first();
    QCOMPARE(back.DateText, form.DateText);
    QCOMPARE(back.TimeText, form.TimeText);
    QCOMPARE(back.RepeatDays, form.RepeatDays);
    QCOMPARE(back.RepeatHours, form.RepeatHours);
    QCOMPARE(back.MonthDay, form.MonthDay);
    QCOMPARE(back.MessageText, form.MessageText);
    // Matching the first date alone is not enough for monthly rules, so 14 steps of each are
    // compared as well.
    QCOMPARE(back.Icon, form.Icon);
    // After the first occurrence both go on alike.
    if (form.RepeatsMonthly())
        QCOMPARE(MonthlyOccurrences(back, 14), MonthlyOccurrences(form, 14));
}

void TestCalendar::readByAnotherReader()
{
    // A note with a due date and time and an alarm date and time. The second to-do leaves both
    // alarm strings empty.
    TCalendarToDo note {
        QStringLiteral("Oddać projekt\r\nRozdział 2"), {true, "15.03.2027", "16:00"}, "14.03.2027", "09:30"};
    TCalendarToDo withoutAlarm {QStringLiteral("Zapłacić"), {false, "01.07.2027", "12:00"}, "", ""};
    const QList<TReminderForm> reminders {Reminder("20.07.2027", "10:00", "2", "6", "0", "Lato"),
                                          Reminder("20.01.2027", "10:00", "0", "0", "0", "Żółw\r\n\"<b>\"")};
    const TCalendarExport exported = CalendarExportText(reminders, {note, withoutAlarm}, zone, now);
    // Two reminders plus two to-dos give four items.
    QCOMPARE(exported.Written, 4);
    const QJsonObject read = ReadWithPython(exported.Text);
    // Summer and winter times share the single zone description written into the file.
    QCOMPARE(read.value("zones").toArray(), QJsonArray({"Europe/Warsaw"}));
    const QJsonArray items = read.value("items").toArray();
    QCOMPARE(items.size(), 4);

    // Summer time and winter time each with their own offset, from the zone's description in the file.
    const QJsonObject summer = items[0].toObject();
    QCOMPARE(summer.value("kind").toString(), "VEVENT");
    QCOMPARE(summer.value("time").toString(), "2027-07-20T10:00:00+02:00");
    QCOMPARE(summer.value("tzid").toString(), "Europe/Warsaw");
    QCOMPARE(summer.value("rule").toString(), "FREQ=HOURLY;INTERVAL=54");
    // The second occurrence is 54 hours after 20.07 at 10:00, which is 22.07 at 16:00.
    QCOMPARE(summer.value("occurrences").toArray().at(1).toString(), "22.07.2027 16:00");
    // An alarm at the start itself (Python writes the zero duration as "P0D").
    QCOMPARE(summer.value("alarms").toArray(), QJsonArray({"P0D"}));
    const QJsonObject winter = items[1].toObject();
    QCOMPARE(winter.value("time").toString(), "2027-01-20T10:00:00+01:00");
    // The CRLF becomes "\n", and the quotes and angle brackets survive escaping.
    QCOMPARE(winter.value("summary").toString(), QStringLiteral("Żółw\n\"<b>\""));
    QCOMPARE(winter.value("rule").toString(), QString());
    // Each item gets its own UID.
    QVERIFY(winter.value("uid").toString() != summer.value("uid").toString());

    const QJsonObject toDo = items[2].toObject();
    QCOMPARE(toDo.value("kind").toString(), "VTODO");
    QCOMPARE(toDo.value("time").toString(), "2027-03-15T16:00:00+01:00");
    QCOMPARE(toDo.value("summary").toString(), "Oddać projekt\nRozdział 2");
    // An alarm at its own moment, in UTC: 9:30 in Warsaw in winter.
    QCOMPARE(toDo.value("alarms").toArray(), QJsonArray({"20270314T083000Z"}));
    // Empty alarm strings give no alarm.
    QCOMPARE(items[3].toObject().value("alarms").toArray(), QJsonArray());
}

// With a zone name the export does not describe, no VTIMEZONE is written and DTSTART is written in
// UTC. 10:00 local, at +02:00 in July, becomes 08:00Z. Read back in the test's zone it is 10:00
// again.
void TestCalendar::zoneUnknownToLibicalIsWrittenInUtc()
{
    const TReminderForm form = Reminder("20.07.2027", "10:00", "1", "0", "0", "Lato");
    const QByteArray text = CalendarExportText({form}, {}, "UTC", now).Text;
    QVERIFY(!text.contains("VTIMEZONE"));
    QVERIFY2(text.contains("DTSTART:20270720T080000Z\r\n"), text.constData());
    const TCalendarImport imported = ReadCalendarText(text, now);
    QCOMPARE(imported.Reminders.size(), 1);
    QCOMPARE(imported.Reminders[0].TimeText, QStringLiteral("10:00"));
    QCOMPARE(imported.Reminders[0].RepeatDays, QStringLiteral("1"));
}

void TestCalendar::monthlyRuleMatchesProgram_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("start");
    // Two years, across a leap year's February.
    for (int day : {15, 28, 29, 30, 31}) {
        for (const char* start : {"01.12.2027", "29.02.2028"}) {
            const QDate date = TextToDate(start);
            // The expected first date comes from the program's own NextByMonthDay. Each row
            // therefore checks agreement with the program rather than a fixed date.
            const QString first = DateToText(NextByMonthDay(date, day, date.addDays(-1)));
            QTest::addRow("day %d from %s", day, start) << day << first;
        }
    }
}

void TestCalendar::monthlyRuleMatchesProgram()
{
    QFETCH(int, day);
    QFETCH(QString, start);
    const TReminderForm form = Reminder(start, "09:00", "0", "0", QString::number(day), "Co miesiąc");
    // Python expands the exported rule.
    const QJsonObject read = ReadWithPython(CalendarExportText({form}, {}, zone, now).Text);
    const QJsonArray occurrences = read.value("items").toArray().at(0).toObject().value("occurrences").toArray();
    QStringList expanded;
    for (const auto& occurrence : occurrences)
        expanded.append(occurrence.toString());
    // 26 occurrences cover two years, including the leap February. Python's expansion must match
    // the program's step-by-step dates exactly.
    QCOMPARE(expanded, MonthlyOccurrences(form, 26));
}

void TestCalendar::commonProgramExport()
{
    // As a widespread calendar program writes its export: a zone of its own name with its description, a
    // weekly rule on two days, the second Tuesday of each month, a whole day, a daily rule in UTC, and a to-do.
    const QByteArray text = "BEGIN:VCALENDAR\r\n"
                            "PRODID:-//Example Corp.//Calendar 16.0//EN\r\n"
                            "VERSION:2.0\r\n"
                            "METHOD:PUBLISH\r\n"
                            "X-WR-CALNAME:Praca\r\n"
                            "BEGIN:VTIMEZONE\r\n"
                            "TZID:Central European Standard Time\r\n"
                            "BEGIN:STANDARD\r\n"
                            "DTSTART:16011028T030000\r\n"
                            "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\r\n"
                            "TZOFFSETFROM:+0200\r\n"
                            "TZOFFSETTO:+0100\r\n"
                            "END:STANDARD\r\n"
                            "BEGIN:DAYLIGHT\r\n"
                            "DTSTART:16010325T020000\r\n"
                            "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\r\n"
                            "TZOFFSETFROM:+0100\r\n"
                            "TZOFFSETTO:+0200\r\n"
                            "END:DAYLIGHT\r\n"
                            "END:VTIMEZONE\r\n"
                            "BEGIN:VEVENT\r\n"
                            "UID:040000008200E00074C5B7101A82E0080000000010\r\n"
                            "DTSTAMP:20261201T101500Z\r\n"
                            "SUMMARY;LANGUAGE=pl:Zebranie zespołu\r\n"
                            "DTSTART;TZID=Central European Standard Time:20261103T091500\r\n"
                            "DTEND;TZID=Central European Standard Time:20261103T100000\r\n"
                            "RRULE:FREQ=WEEKLY;UNTIL=20270630T071500Z;INTERVAL=1;BYDAY=TU,TH;WKST=MO\r\n"
                            "BEGIN:VALARM\r\n"
                            "TRIGGER:-PT15M\r\n"
                            "ACTION:DISPLAY\r\n"
                            "DESCRIPTION:Reminder\r\n"
                            "END:VALARM\r\n"
                            "END:VEVENT\r\n"
                            "BEGIN:VEVENT\r\n"
                            "UID:040000008200E00074C5B7101A82E0080000000011\r\n"
                            "DTSTAMP:20261201T101500Z\r\n"
                            "SUMMARY:Przegląd\\, co drugi wtorek miesiąca\r\n"
                            "DTSTART;TZID=Central European Standard Time:20261110T140000\r\n"
                            "RRULE:FREQ=MONTHLY;BYDAY=2TU\r\n"
                            "END:VEVENT\r\n"
                            "BEGIN:VEVENT\r\n"
                            "UID:040000008200E00074C5B7101A82E0080000000012\r\n"
                            "DTSTAMP:20261201T101500Z\r\n"
                            "SUMMARY:Urlop\r\n"
                            "DTSTART;VALUE=DATE:20270201\r\n"
                            "DTEND;VALUE=DATE:20270215\r\n"
                            "X-MICROSOFT-CDO-ALLDAYEVENT:TRUE\r\n"
                            "END:VEVENT\r\n"
                            "BEGIN:VEVENT\r\n"
                            "UID:040000008200E00074C5B7101A82E0080000000013\r\n"
                            "DTSTAMP:20261201T101500Z\r\n"
                            "SUMMARY:Kopia serwera\r\n"
                            "DTSTART:20261201T050000Z\r\n"
                            "RRULE:FREQ=DAILY\r\n"
                            "END:VEVENT\r\n"
                            "BEGIN:VEVENT\r\n"
                            "UID:040000008200E00074C5B7101A82E0080000000014\r\n"
                            "DTSTAMP:20261201T101500Z\r\n"
                            "SUMMARY:Minione\r\n"
                            "DTSTART;TZID=Central European Standard Time:20261215T100000\r\n"
                            "END:VEVENT\r\n"
                            "BEGIN:VTODO\r\n"
                            "UID:todo-1\r\n"
                            "DTSTAMP:20261201T101500Z\r\n"
                            "SUMMARY:Wysłać ofertę\r\n"
                            "DUE;TZID=Central European Standard Time:20270305T170000\r\n"
                            "END:VTODO\r\n"
                            "END:VCALENDAR\r\n";
    // Five events and one to-do go in, and four reminders come out.
    const TCalendarImport imported = ReadCalendarText(text, now);
    QCOMPARE(imported.Reminders.size(), 4);
    const auto at = [&](int n) {
        const TReminderForm& form = imported.Reminders[n];
        return QStringList {form.DateText,    form.TimeText, form.RepeatDays,
                            form.RepeatHours, form.MonthDay, form.MessageText};
    };
    // Now is Sunday 10 January: the weekly meeting's next day is Tuesday the 12th.
    QCOMPARE(at(0), QStringList({"12.01.2027", "09:15", "0", "0", "0", "Zebranie zespołu"}));
    // The second Tuesday of January 2027 is the 12th, since the 5th is the first. A rule by
    // weekday cannot be stored either, so this too is made one-time.
    QCOMPARE(at(1), QStringList({"12.01.2027", "14:00", "0", "0", "0", "Przegląd, co drugi wtorek miesiąca"}));
    // 05:00 UTC is 06:00 in Warsaw in winter; daily, so it stays repeating.
    QCOMPARE(at(2), QStringList({"11.01.2027", "06:00", "1", "0", "0", "Kopia serwera"}));
    // The to-do's DUE becomes a one-time reminder.
    QCOMPARE(at(3), QStringList({"05.03.2027", "17:00", "0", "0", "0", "Wysłać ofertę"}));
    // The summaries of items made one-time are listed in file order.
    QCOMPARE(imported.MadeOneTime, QStringList({"Zebranie zespołu", "Przegląd, co drugi wtorek miesiąca"}));
    // The whole-day leave has no time, and the 15 December event is already past the frozen now.
    QCOMPARE(imported.Skipped, 2);
    QCOMPARE(CalendarImportReport(imported),
             QStringLiteral("zaimportowano 4, 2 jako jednorazowe: Zebranie zespołu, Przegląd, co drugi wtorek "
                            "miesiąca; pominięto 2 (bez godziny lub już minione)"));
}

void TestCalendar::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("reminders");

    // Empty input, plain text and binary bytes are all refused as not a calendar.
    QTest::newRow("empty") << QByteArray() << true << 0;
    QTest::newRow("a text file") << QByteArray("Lista zakupów:\nchleb\n") << true << 0;
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe BEGIN:VCAL", 12) << true << 0;
    // A file cut off after a complete event is refused whole, and the event before the cut is not
    // imported.
    QTest::newRow("cut off after an event")
        << QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nDTSTART:20270301T100000\r\nSUMMARY:A\r\n"
                      "END:VEVENT\r\nBEGIN:VEVENT\r\nDTSTART:2027")
        << true << 0;
    // One event has an impossible date and time, and another has an unknown FREQ with a negative
    // interval. The file is still accepted, and only one reminder comes out of the two.
    QTest::newRow("damaged time and rule")
        << QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20271399T256100\r\nSUMMARY:B\r\nEND:VEVENT\r\n"
                      "BEGIN:VEVENT\r\nDTSTART:20270301T100000\r\nRRULE:FREQ=SOMETIMES;INTERVAL=-5\r\nSUMMARY:C\r\n"
                      "END:VEVENT\r\nEND:VCALENDAR")
        << false << 1;
    // A huge SECONDLY count from 1970: the reader must return, with no reminder for it.
    QTest::newRow("a rule with a huge count from long ago")
        << QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:19700101T000000Z\r\n"
                      "RRULE:FREQ=SECONDLY;COUNT=2000000000\r\nSUMMARY:D\r\nEND:VEVENT\r\nEND:VCALENDAR")
        << false << 0;
}

void TestCalendar::damagedFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, refused);
    QFETCH(int, reminders);
    // Refused files must throw EConvertError, and accepted ones must not throw. Each branch
    // asserts the row's expectation.
    try {
        const TCalendarImport imported = ReadCalendarText(text, now);
        QVERIFY(!refused);
        QCOMPARE(imported.Reminders.size(), reminders);
    } catch (const EConvertError& error) {
        QVERIFY(refused);
        QCOMPARE(error.Message(), QStringLiteral("Plik nie jest prawidłowym plikiem kalendarza (iCalendar)"));
    }
}

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestCalendar)
#include "test_calendar.moc"
