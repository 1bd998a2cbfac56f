/*
 * Tests the stored form of a system action: writing it through a task list, reading it back from
 * the store, rejecting a bad kind line, deriving the description from the path, and the late rule.
 * A minimal concrete subclass with a text factory is registered under the action's type tag, so
 * `TTaskList::OpenStore` can rebuild actions from files. Fixtures give each test its own store
 * folder, record messages, and set the clock.
 */
#include "../core/StoreFixtureU.h"
#include "base/ErrorU.h"
#include "sysactions/SysActionDataU.h"
#include "system/testing/RecordingMessagesU.h"
#include "system/testing/TestClockU.h"
#include "tasks/TaskListU.h"

#include <QTest>

namespace {
// The stored part of a system action, without its editor and its effects.
class TStoredAction final : public TSysActionData
{
public:
    TStoredAction(const QString& date, const QString& time, int kind, const QString& path)
        : TSysActionData(date, time, kind, path)
    {
    }
    // Store factory: builds an empty action and fills it from the file's text; a text that cannot
    // be read is reported by the list.
    static std::unique_ptr<TTask> CreateFromText(const QString& text)
    {
        auto action = std::make_unique<TStoredAction>(QString(), QString(), 0, QString());
        action->ReadStoredText(text);
        return action;
    }
    // Does nothing, because editing is not tested here.
    void Edit() override { }
};

QHash<QString, TTaskFactory> Kinds()
{
    return {{TSysActionData::TypeTag, &TStoredAction::CreateFromText}};
}

// The expected file: five lines each ending in CR LF (tag, date, time, kind, path), encoded as
// UTF-8.
QByteArray StoredAction(const QString& kindLine, const QString& path)
{
    return QStringLiteral("Akcja systemowa\r\n01.04.2027\r\n21:30\r\n%1\r\n%2\r\n").arg(kindLine, path).toUtf8();
}
}

class TestSysActionData : public QObject
{
    Q_OBJECT

private slots:
    void storedFormComesBackUnchanged_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::newRow("shutdown, no path") << 0 << "";
        // The path is kept for every kind, including kinds that do not use it.
        QTest::newRow("restart keeps a path it does not use") << 1 << "/usr/bin/gedit";
        QTest::newRow("log-off") << 2 << "";
        QTest::newRow("start, spaces") << 3 << "/home/ala/Moje programy/edytor tekstu";
        QTest::newRow("start, Polish letters") << 3 << QString::fromUtf8("/home/żółw/Gęślą jaźń.sh");
        // Shell characters are stored and read back as plain text.
        QTest::newRow("close, shell characters") << 4 << "/tmp/a b; touch X $(id) `id` & | > \"q\" 'q'";
        QTest::newRow("close, no path") << 4 << "";
    }
    void storedFormComesBackUnchanged()
    {
        QFETCH(int, kind);
        QFETCH(QString, path);
        TStoreFixture data;
        TRecordingMessages messages;
        {
            TTaskList list;
            list.OpenStore(Kinds());
            list.AddTask(TSysActionData::TypeTag, std::make_unique<TStoredAction>("01.04.2027", "21:30", kind, path));
            // The written file must match the expected layout byte for byte.
            QCOMPARE(TStoreFixture::Read(TStoreFixture::TaskFiles().value(0)),
                     StoredAction(QString::number(kind), path));
        }
        TTaskList list;
        list.OpenStore(Kinds());
        QCOMPARE(list.Count(), 1);
        const auto& action = static_cast<const TSysActionData&>(*list.Task(0));
        QCOMPARE(action.Kind, kind);
        QCOMPARE(action.Path, path);
        QCOMPARE(action.DateText, QString("01.04.2027"));
        QCOMPARE(action.TimeText, QString("21:30"));
        // An action read from the store starts with all three run flags cleared and with no
        // message shown.
        QVERIFY(!action.Fired && !action.Busy && !action.Finished);
        QVERIFY(messages.shown.isEmpty());
    }

    void pathLosesOnlyTrailingLineBreaks()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        // Leading and inner spaces and a trailing space survive; only the trailing CR LF pairs are
        // removed.
        TStoreFixture::Write("7.dat", StoredAction("3", " /opt/x y \r\n\r\n"));
        // The list file holds the count, then one file name per line.
        TStoreFixture::Write("list.dat", "1\r\n7.dat\r\n");
        TTaskList list;
        list.OpenStore(Kinds());
        QCOMPARE(static_cast<const TSysActionData&>(*list.Task(0)).Path, QString(" /opt/x y "));
    }

    void badKindLineIsAReadErrorAndTheFileStays_data()
    {
        QTest::addColumn<QString>("kindLine");
        // Only the whole numbers 0 to 4 are accepted; words, an empty line, 5, -1, 259 and 2.0 all
        // fail.
        QTest::newRow("word") << "trzy";
        QTest::newRow("empty") << "";
        QTest::newRow("five") << "5";
        QTest::newRow("negative") << "-1";
        QTest::newRow("beyond a byte") << "259";
        QTest::newRow("fraction") << "2.0";
    }
    void badKindLineIsAReadErrorAndTheFileStays()
    {
        QFETCH(QString, kindLine);
        TStoreFixture data;
        TRecordingMessages messages;
        const QByteArray stored = StoredAction(kindLine, "/usr/bin/gedit");
        TStoreFixture::Write("7.dat", stored);
        TStoreFixture::Write("8.dat", StoredAction("1", ""));
        TStoreFixture::Write("list.dat", "2\r\n7.dat\r\n8.dat\r\n");
        TTaskList list;
        list.OpenStore(Kinds());
        // The bad file is skipped, but the good restart in 8.dat still loads.
        QCOMPARE(list.Count(), 1);
        QCOMPARE(static_cast<const TSysActionData&>(*list.Task(0)).Kind, 1);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].text.startsWith("Błąd podczas odczytu zadania: "));
        // The error message quotes the rejected line between Polish quotation marks.
        QVERIFY2(messages.shown[0].text.contains(QString::fromUtf8("\u201E%1\u201D").arg(kindLine)),
                 qPrintable(messages.shown[0].text));
        // The unreadable file is left on disk unchanged.
        QCOMPARE(TStoreFixture::Read("7.dat"), stored);
    }

    void description_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("description");
        // Kinds 0 to 2 use a fixed phrase; kinds 3 and 4 add the name after the last separator.
        QTest::newRow("shutdown ignores its path") << 0 << "/usr/bin/x" << QString::fromUtf8("Wyłącz komputer");
        QTest::newRow("restart") << 1 << ""
                                 << "Zrestartuj komputer";
        QTest::newRow("log-off") << 2 << ""
                                 << "Wyloguj";
        QTest::newRow("start") << 3 << "/opt/edytor/bin/edytor tekstu"
                               << "Uruchom program: edytor tekstu";
        QTest::newRow("close") << 4 << "/usr/bin/gedit"
                               << "Zamknij program: gedit";
        // A backslash splits the name only in paths written with a drive letter or a share prefix;
        // otherwise it is part of the name.
        QTest::newRow("backslash is part of a Linux name") << 3 << "/tmp/a\\b"
                                                           << "Uruchom program: a\\b";
        QTest::newRow("Windows path") << 3 << "C:\\Program Files\\Editor\\editor.exe"
                                      << "Uruchom program: editor.exe";
        QTest::newRow("Windows drive only") << 4 << "C:editor.exe"
                                            << "Zamknij program: editor.exe";
        QTest::newRow("network share") << 3 << "\\\\serwer\\dzial\\app.exe"
                                       << "Uruchom program: app.exe";
        QTest::newRow("empty path") << 4 << ""
                                    << "Zamknij program: ";
        // A path ending in a separator gives an empty name.
        QTest::newRow("folder") << 3 << "/opt/"
                                << "Uruchom program: ";
    }
    void description()
    {
        QFETCH(int, kind);
        QFETCH(QString, path);
        QFETCH(QString, description);
        QCOMPARE(TStoredAction("01.04.2027", "21:30", kind, path).GetDescription(), description);
    }

    void lateRule_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("late");
        const QDate day(2027, 4, 1);
        // The stored minute is 21:30; up to 21:35:59 is not late, while 21:36:00 or any later day
        // is late.
        QTest::newRow("on the minute") << QDateTime(day, QTime(21, 30, 0, 20)) << false;
        QTest::newRow("4 minutes late") << QDateTime(day, QTime(21, 34, 30)) << false;
        QTest::newRow("5 whole minutes") << QDateTime(day, QTime(21, 35, 59)) << false;
        QTest::newRow("6 minutes late") << QDateTime(day, QTime(21, 36, 0)) << true;
        QTest::newRow("next day, earlier hour") << QDateTime(day.addDays(1), QTime(8, 0)) << true;
        QTest::newRow("a year late") << QDateTime(day.addYears(1), QTime(21, 30)) << true;
        // A time before the due minute is never late.
        QTest::newRow("not yet due") << QDateTime(day, QTime(21, 29)) << false;
    }
    void lateRule()
    {
        QFETCH(QDateTime, now);
        QFETCH(bool, late);
        TTestClock clock(now);
        QCOMPARE(TStoredAction("01.04.2027", "21:30", 0, "").IsLate(), late);
    }

    void lateRuleOnADamagedDateThrows()
    {
        TTestClock clock;
        // An impossible date (31 February) makes the late check throw `EConvertError`.
        QVERIFY_THROWS_EXCEPTION(EConvertError, TStoredAction("31.02.2027", "21:30", 0, "").IsLate());
    }
};

QTEST_GUILESS_MAIN(TestSysActionData)
#include "test_sysactiondata.moc"
