#include "FileSizeLimitU.h"
#include "StoreFixtureU.h"
#include "TestKindU.h"
#include "base/ErrorU.h"
#include "system/testing/RecordingMessagesU.h"
#include "system/testing/TestClockU.h"
#include "tasks/BackupsU.h"
#include "tasks/BinU.h"
#include "tasks/TaskListU.h"

#include <QTest>

namespace {
QByteArray TaskText(const QString& text)
{
    return (testTag + "\r\n20.12.2026\r\n10:00\r\n" + text + "\r\n").toUtf8();
}

const QDateTime firstDay(QDate(2026, 12, 16), QTime(9, 30));

// Every file of a folder with its bytes.
QMap<QString, QByteArray> Files(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile file(folder + name);
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

// The data folder's own files, without the upgrade marker and the folders in it.
QMap<QString, QByteArray> DataFiles()
{
    return Files(DataDir());
}

QStringList CopyNames()
{
    QStringList names;
    for (const TBackupEntry& entry : Backups())
        names.append(entry.Name);
    return names;
}

QStringList ListedTexts(const TTaskList& list)
{
    QStringList texts;
    for (int row = 0; row < list.Count(); ++row)
        texts.append(static_cast<TTestTask*>(list.Task(row))->Text);
    return texts;
}
}

class TestBackups : public QObject
{
    Q_OBJECT

private slots:
    // The first copy of a day holds list.dat, kolory.dat and every task file byte for byte, and is listed
    // with its time and number of tasks; later calls that day make none, the next day makes one again.
    void aDayHasOneCopyOfEveryFile()
    {
        TTestClock clock(firstDay);
        TStoreFixture data;
        TStoreFixture::WriteTasks({{"7.dat", TaskText("zakupy")}, {"100000.dat", TaskText("Żółw")}});
        TStoreFixture::Write("kolory.dat", "FF0000\r\n");
        TStoreFixture::Write("spr.dat", "");
        TStoreFixture::Write("notatki.txt", "not ours");
        const QMap<QString, QByteArray> before = DataFiles();

        QVERIFY(MakeDailyBackup());
        QMap<QString, QByteArray> copied = Files(BackupsDir() + "2026-12-16/");
        QVERIFY(copied.contains("spis.dat"));
        copied.remove("spis.dat");
        QMap<QString, QByteArray> expected = before;
        expected.remove("spr.dat");
        expected.remove("notatki.txt");
        QCOMPARE(copied, expected);
        QCOMPARE(DataFiles(), before);

        const QList<TBackupEntry> entries = Backups();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].Made, firstDay);
        QCOMPARE(entries[0].TaskCount, 2);
        QVERIFY(!entries[0].Damaged);

        clock.Advance(10 * 3600 * 1000);
        QVERIFY(!MakeDailyBackup());
        clock.Advance(5 * 3600 * 1000);
        QVERIFY(MakeDailyBackup());
        QCOMPARE(CopyNames(), QStringList({"2026-12-17", "2026-12-16"}));
        // A copy asked for on a day that has one already gets a number.
        QCOMPARE(MakeBackup(), QStringLiteral("2026-12-17-2"));
        QCOMPARE(MakeBackup(), QStringLiteral("2026-12-17-3"));
        QCOMPARE(CopyNames(), QStringList({"2026-12-17-3", "2026-12-17-2", "2026-12-17", "2026-12-16"}));
    }

    // The start's copy is read at once and written later: it holds the data as it was read, under the day and
    // the time of the reading, whatever changed in between; a day with a copy gives no snapshot.
    void aSnapshotIsWrittenAsItWasRead()
    {
        TTestClock clock(firstDay);
        TStoreFixture data;
        TStoreFixture::WriteTasks({{"7.dat", TaskText("przed")}});
        const QMap<QString, QByteArray> before = DataFiles();

        const std::optional<TBackupSnapshot> snapshot = DailySnapshot();
        QVERIFY(snapshot);
        TStoreFixture::WriteTasks({{"7.dat", TaskText("po")}, {"8.dat", TaskText("nowe")}});
        clock.Advance(3000);
        QCOMPARE(WriteBackup(*snapshot), QStringLiteral("2026-12-16"));
        QMap<QString, QByteArray> copied = Files(BackupsDir() + "2026-12-16/");
        copied.remove("spis.dat");
        QCOMPARE(copied, before);
        QCOMPARE(Backups().value(0).Made, firstDay);
        QVERIFY(!DailySnapshot());
    }

    void theNewestFourteenAreKeptAndNothingElseIsTouched()
    {
        TTestClock clock(firstDay);
        TStoreFixture data;
        TStoreFixture::WriteTasks({{"7.dat", TaskText("a")}});
        // Not a copy's name, however close: none of these is counted or pruned.
        const QStringList others = {"moje",        "2026-13-99",  "2026-12-01-0", "2026-12-01-12345",
                                    "2026-12-01-", "2026-12-01x", "2026-1-001",   QStringLiteral("٢٠٢٦-١٢-٠١")};
        for (const QString& name : others)
            QDir().mkpath(BackupsDir() + name);
        for (int day = 0; day < 20; ++day) {
            QVERIFY(MakeDailyBackup());
            clock.Advance(24 * 3600 * 1000);
        }
        QStringList expected;
        for (int day = 19; day >= 6; --day)
            expected.append(firstDay.date().addDays(day).toString("yyyy-MM-dd"));
        QCOMPARE(CopyNames(), expected);
        for (const QString& name : others)
            QVERIFY2(QFileInfo::exists(BackupsDir() + name), qPrintable(name));
    }

    // The store loads only the data folder's own files and the bin lists only its own.
    void copiesAreNeitherLoadedNorBinned()
    {
        TTestClock clock(firstDay);
        TStoreFixture data;
        TRecordingMessages messages;
        TStoreFixture::WriteTasks({{"7.dat", TaskText("a")}, {"8.dat", TaskText("b")}});
        MakeBackup();
        TTaskList list;
        list.OpenStore(TestKinds());
        QCOMPARE(ListedTexts(list), QStringList({"a", "b"}));
        QVERIFY(BinEntries({}).isEmpty());
        QVERIFY(messages.shown.isEmpty());
    }

    // A link in place of "kopie" is refused and nothing is written behind it; a linked task file is not
    // copied; a linked copy is not listed.
    void linksAreNeverFollowed()
    {
        TTestClock clock(firstDay);
        TStoreFixture data;
        TStoreFixture::WriteTasks({{"7.dat", TaskText("a")}});
        QTemporaryDir elsewhere;
        QVERIFY(QFile::link(elsewhere.path(), DataDir() + "kopie"));
        QVERIFY_THROWS_EXCEPTION(EError, MakeBackup());
        QVERIFY(QDir(elsewhere.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        QVERIFY(Backups().isEmpty());
        QVERIFY(QFile::remove(DataDir() + "kopie"));

        QFile outside(elsewhere.filePath("secret"));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write(TaskText("secret"));
        outside.close();
        QVERIFY(QFile::link(outside.fileName(), DataDir() + "9.dat"));
        const QString name = MakeBackup();
        QVERIFY(!QFileInfo::exists(BackupsDir() + name + "/9.dat"));
        QCOMPARE(Backups().value(0).TaskCount, 1);

        QVERIFY(QFile::link(BackupsDir() + name, BackupsDir() + "2026-12-01"));
        QCOMPARE(CopyNames(), QStringList({name}));
    }

    // A copy that cannot be finished leaves nothing; one left by a kill is removed by the next copy.
    void anUnfinishedCopyIsNeverKept()
    {
        TTestClock clock(firstDay);
        TStoreFixture data;
        TStoreFixture::WriteTasks({{"7.dat", TaskText("a")}, {"8.dat", TaskText(QString(200, 'x'))}});
        const QString leftover = BackupsDir() + ".2026-12-15.stickora-Ab12Cd";
        QVERIFY(QDir().mkpath(leftover));
        TStoreFixture::Write("kopie/.2026-12-15.stickora-Ab12Cd/7.dat", TaskText("a"));
        {
            TFileSizeLimit limit(100);
            QVERIFY(limit.Active);
            QVERIFY_THROWS_EXCEPTION(EError, MakeDailyBackup());
        }
        QCOMPARE(QDir(BackupsDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(MakeDailyBackup());
        QCOMPARE(Backups().value(0).TaskCount, 2);
    }

    void aDamagedCopyIsListedAsSuchAndCannotBeRestored_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content"); // empty: the file is deleted
        QTest::addColumn<bool>("listedDamaged");
        QTest::addColumn<QString>("problem");
        QTest::newRow("a task file missing") << "7.dat" << QByteArray() << true << "brak pliku 7.dat";
        QTest::newRow("a task file cut short")
            << "7.dat" << QByteArray("Zadanie") << true << "plik 7.dat ma inny rozmiar niż przy kopiowaniu";
        // Found only when the copy is read whole, as its restore does.
        QTest::newRow("a byte changed") << "7.dat" << TaskText("A") << false << "plik 7.dat różni się od skopiowanego";
        QTest::newRow("no list of contents") << "spis.dat" << QByteArray() << true << "brak spisu zawartości";
        QTest::newRow("a list of contents that does not read")
            << "spis.dat" << QByteArray("Kopia danych programu Stickora\r\nwczoraj\r\n") << true
            << "spis zawartości jest uszkodzony";
        QTest::newRow("a list that names a file elsewhere")
            << "spis.dat"
            << QByteArray("Kopia danych programu Stickora\r\n2026-12-16T09:30:00\r\n../7.dat 1 "
                          "0000000000000000000000000000000000000000000000000000000000000000\r\n")
            << true << "spis zawartości jest uszkodzony";
    }
    void aDamagedCopyIsListedAsSuchAndCannotBeRestored()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(bool, listedDamaged);
        QFETCH(QString, problem);
        TTestClock clock(firstDay);
        TStoreFixture data;
        TRecordingMessages messages;
        TStoreFixture::WriteTasks({{"7.dat", TaskText("a")}});
        const QString name = MakeBackup();
        const QString path = BackupsDir() + name + "/" + file;
        if (content.isEmpty()) {
            QVERIFY(QFile::remove(path));
        } else {
            QFile damaged(path);
            QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
            damaged.write(content);
        }
        const TBackupEntry entry = Backups().value(0);
        QCOMPARE(entry.Name, name);
        QCOMPARE(entry.Damaged, listedDamaged);
        if (listedDamaged) {
            QVERIFY2(entry.Problem.startsWith(problem), qPrintable(entry.Problem));
            QCOMPARE(entry.Made.date(), firstDay.date());
        }

        TTaskList list;
        list.OpenStore(TestKinds());
        TStoreFixture::WriteTasks({{"8.dat", TaskText("b")}});
        const QMap<QString, QByteArray> before = DataFiles();
        try {
            RestoreBackup(list, name);
            QFAIL("a damaged copy was restored");
        } catch (const EError& error) {
            QVERIFY2(error.Message().startsWith(QStringLiteral("kopia %1 jest uszkodzona: %2").arg(name, problem)),
                     qPrintable(error.Message()));
        }
        QCOMPARE(DataFiles(), before);
        QCOMPARE(CopyNames(), QStringList({name}));
    }

    // A restore brings back the copy's files and tasks and first keeps the current state as a copy, whose
    // own restore undoes it.
    void aRestoreReplacesTheTasksAndCanBeUndone()
    {
        TTestClock clock(firstDay);
        TStoreFixture data;
        TRecordingMessages messages;
        TStoreFixture::WriteTasks({{"7.dat", TaskText("zakupy")}, {"8.dat", TaskText("dentysta")}});
        TStoreFixture::Write("kolory.dat", "FF0000\r\n");
        TTaskList list;
        list.OpenStore(TestKinds());
        const QString morning = MakeBackup();
        const QMap<QString, QByteArray> morningFiles = DataFiles();

        clock.Advance(3600 * 1000);
        list.AddTask(testTag, std::make_unique<TTestTask>("21.12.2026", "11:00", "nowe"));
        static_cast<TTestTask*>(list.Task(0))->Text = "zakupy i chleb";
        list.SaveTask(list.Task(0));
        list.Task(1)->Discarded = true;
        list.RemoveTask(1);
        TStoreFixture::Write("kolory.dat", "00FF00\r\n");
        const QMap<QString, QByteArray> afternoonFiles = DataFiles();
        QCOMPARE(ListedTexts(list), QStringList({"zakupy i chleb", "nowe"}));

        const QString afternoon = RestoreBackup(list, morning);
        QCOMPARE(afternoon, QStringLiteral("2026-12-16-2"));
        QCOMPARE(DataFiles(), morningFiles);
        QCOMPARE(ListedTexts(list), QStringList({"zakupy", "dentysta"}));
        QCOMPARE(list.Serializer()->Paths().size(), 2);
        // The bin keeps what it had.
        QCOMPARE(BinEntries({}).size(), 1);

        QCOMPARE(RestoreBackup(list, afternoon), QStringLiteral("2026-12-16-3"));
        QCOMPARE(DataFiles(), afternoonFiles);
        QCOMPARE(ListedTexts(list), QStringList({"zakupy i chleb", "nowe"}));
        QVERIFY(messages.shown.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBackups)
#include "test_backups.moc"
