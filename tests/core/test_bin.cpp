/*
 * Tests the task store's bin: discarding a task moves its file into the bin folder under an
 * order-and-UTC-time name, BinEntries lists those files newest order first with tag, description
 * and deletion time, and RestoreTask, RemoveFromBin and EmptyBin take files back out. Every test
 * builds a fresh store with TStoreFixture and drives TTaskList, often with a TTestClock to fix
 * deletion times and TRecordingMessages to capture what the user is shown. Pruning to
 * MaxBinEntries and thirty days, damaged or foreign files, an unusable bin path and names that are
 * not text are covered. The last test checks that the store and UpgradeData leave bin files alone.
 */
#include "StoreFixtureU.h"
#include "TestKindU.h"
#include "system/testing/RecordingMessagesU.h"
#include "system/testing/TestClockU.h"
#include "tasks/BinU.h"
#include "tasks/SerializerU.h"
#include "tasks/TaskListU.h"
#include "tasks/UpgradeU.h"

#include <QTest>

#include <fcntl.h>
#include <unistd.h>

namespace {
// Maps the test tag to a describer that rebuilds a test task from a bin file's whole text and
// takes its description; BinEntries uses it to fill each entry's Description.
QHash<QString, TTaskDescriber> TestDescribers()
{
    return {{testTag, [](const QString& text) { return TTestTask::CreateFromText(text)->GetDescription(); }}};
}

// Lists only plain files, sorted by name, so zero-padded order prefixes come out oldest first,
// e.g. "000001-…" before "000002-…".
QStringList BinFiles()
{
    return QDir(BinDir()).entryList(QDir::Files, QDir::Name);
}

// Gives an empty array when the file cannot be opened, so a comparison against expected bytes
// fails instead of the run stopping.
QByteArray ReadBin(const QString& name)
{
    QFile file(BinDir() + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBin(const QString& name, const QByteArray& bytes)
{
    // Creates the bin folder first because a fresh fixture may not have one yet; a failed open
    // aborts the whole run through qFatal.
    QDir().mkpath(BinDir());
    QFile file(BinDir() + name);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(name));
    file.write(bytes);
}

// The bin's name for the order-th deletion at a local time.
QString BinName(int order, const QDateTime& deleted)
{
    // The order is zero-padded to six digits and the time is converted to UTC, so order 1 gives
    // "000001-", the UTC stamp in yyyyMMddTHHmmssZ form and ".dat"; orders with more than six
    // digits simply come out longer.
    return QStringLiteral("%1-%2.dat")
        .arg(order, 6, 10, QLatin1Char('0'))
        .arg(deleted.toUTC().toString("yyyyMMdd'T'HHmmss'Z'"));
}

// Deletes row index as the user does: it is thrown away, not finished.
void Discard(TTaskList& list, int index)
{
    // The flag is set before removal because it is what sends the file to the bin; a Finished task
    // is deleted outright, as finishedTaskIsDeletedForGood checks.
    list.Task(index)->Discarded = true;
    list.RemoveTask(index);
}
}

class TestBin : public QObject
{
    Q_OBJECT

private slots:
    void deletedTaskWaitsInBinAndComesBackByteForByte()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        // A fixed clock makes the bin file's name and the entry's Deleted time predictable.
        TTestClock clock(QDateTime(QDate(2026, 12, 16), QTime(14, 7, 31)));
        // Without a final line end, which the store itself never writes: only an unchanged copy keeps it.
        const QByteArray kept = testTag.toUtf8() + "\r\n01.02.2027\r\n09:00\r\nZażółć\r\ngęślą";
        data.WriteTasks({{"7.dat", testTag.toUtf8() + "\r\n\r\n\r\nzostaje\r\n"}, {"12.dat", kept}});
        TTaskList list;
        list.OpenStore(TestKinds());

        // Discarding row 1 (12.dat) must rewrite list.dat with 7.dat alone, delete 12.dat from the
        // data folder and leave exactly one bin file, named for order 1 at the fixed time and
        // holding the original bytes.
        Discard(list, 1);
        QCOMPARE(list.Count(), 1);
        QCOMPARE(data.Read("list.dat"), QByteArray("1\r\n7.dat\r\n"));
        QVERIFY(!data.Exists("12.dat"));
        QCOMPARE(BinFiles(), QStringList {BinName(1, clock.Now())});
        QCOMPARE(ReadBin(BinFiles().first()), kept);

        // The description is the task's text with its line end shown as a blank, and Deleted comes
        // back as the same local time the clock gave, though the name stores it in UTC.
        const QList<TBinEntry> entries = BinEntries(TestDescribers());
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].Tag, testTag);
        QCOMPARE(entries[0].Description, QStringLiteral("Zażółć gęślą"));
        QCOMPARE(entries[0].Deleted, QDateTime(QDate(2026, 12, 16), QTime(14, 7, 31)));
        QVERIFY(!entries[0].Damaged);

        // Restoring removes the bin file and appends the task as the last row under a fresh valid
        // task file name whose bytes still equal the original, missing final line end included;
        // list.dat then names both files in row order.
        QVERIFY(list.RestoreTask(entries[0]));
        QVERIFY(BinFiles().isEmpty());
        QCOMPARE(list.Count(), 2);
        QCOMPARE(static_cast<TTestTask&>(*list.Task(1)).Text, QStringLiteral("Zażółć\r\ngęślą"));
        const QString restored = QFileInfo(list.Serializer()->Paths()[1]).fileName();
        QVERIFY(IsTaskFileName(restored));
        QCOMPARE(data.Read(restored), kept);
        QCOMPARE(data.Read("list.dat"), ("2\r\n7.dat\r\n" + restored + "\r\n").toUtf8());
        // No message is shown at any step of a successful discard and restore.
        QVERIFY(messages.shown.isEmpty());
    }

    void finishedTaskIsDeletedForGood()
    {
        TStoreFixture data;
        data.WriteTasks({{"3.dat", testTag.toUtf8() + "\r\n\r\n\r\ngotowe\r\n"}});
        TTaskList list;
        list.OpenStore(TestKinds());
        // A Finished task is removed without a bin copy: neither a task file nor a bin file is
        // left.
        list.Task(0)->Finished = true;
        list.RemoveTask(0);
        QVERIFY(data.TaskFiles().isEmpty());
        QVERIFY(BinFiles().isEmpty());
    }

    void binKeepsTheOrderOfDeletionNewestFirst()
    {
        TStoreFixture data;
        TTestClock clock;
        TTaskList list;
        list.OpenStore(TestKinds());
        // Three tasks with empty date and time, added as rows 0, 1 and 2.
        for (const char* text : {"pierwsze", "drugie", "trzecie"})
            list.AddTask(testTag, std::make_unique<TTestTask>("", "", text));
        // In one second, and with the clock set back before the last: the order still holds.
        Discard(list, 1);
        Discard(list, 0);
        clock.Advance(-3600 * 1000);
        // After rows 1 ("drugie") and 0 ("pierwsze") go, "trzecie" is row 0; it is stamped an hour
        // before the other two, yet BinEntries lists it first, so entries follow order numbers,
        // not times.
        Discard(list, 0);
        QStringList described;
        for (const TBinEntry& entry : BinEntries(TestDescribers()))
            described.append(entry.Description);
        QCOMPARE(described, QStringList({"trzecie", "pierwsze", "drugie"}));
        QCOMPARE(BinFiles().size(), 3);
        // Name sorting puts the first deletion first, so numbering in an empty bin starts at 1.
        QVERIFY(BinFiles()[0].startsWith("000001-"));
    }

    void pruneKeepsNewestHundredWithinThirtyDays_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("daysBetween"); // between two deletions, each a minute short of its whole days
        QTest::addColumn<int>("kept");

        QTest::newRow("few and fresh") << 5 << 0 << 5;
        QTest::newRow("too many") << 104 << 0 << 100;
        QTest::newRow("too old") << 40 << 1 << 31; // the 31 deleted up to 30 days (less a minute) ago
        QTest::newRow("old and many") << 150 << 1 << 31;
    }

    void pruneKeepsNewestHundredWithinThirtyDays()
    {
        QFETCH(int, files);
        QFETCH(int, daysBetween);
        QFETCH(int, kept);
        TStoreFixture data;
        TRecordingMessages messages;
        TTestClock clock;
        for (int order = 1; order <= files; ++order) {
            // Order n is stamped (files − n) × daysBetween days before now, plus one minute; for
            // 40 files a day apart orders 10 to 40 lie within thirty days and order 9 is too old,
            // while for 104 files at once only the count limit prunes, leaving orders 5 to 104.
            const QDateTime deleted = clock.Now().addSecs(60).addDays(-qint64(daysBetween) * (files - order));
            // Each file's text is its order number, so descriptions show which orders survived.
            WriteBin(BinName(order, deleted), testTag.toUtf8() + "\r\n\r\n\r\n" + QByteArray::number(order) + "\r\n");
        }
        // At start, with the store.
        TTaskList list;
        list.OpenStore(TestKinds());
        const QList<TBinEntry> entries = BinEntries(TestDescribers());
        QCOMPARE(entries.size(), kept);
        // Entries run newest first: the first is the highest order and the last is the lowest one
        // kept, files − kept + 1, e.g. 104 − 100 + 1 = 5.
        QCOMPARE(entries.first().Description, QString::number(files));
        QCOMPARE(entries.last().Description, QString::number(files - kept + 1));
    }

    void putBeyondTheLimitDropsTheOldest()
    {
        TStoreFixture data;
        TTestClock clock;
        // Fills the bin to exactly MaxBinEntries with "x" files; they are no readable tasks but
        // still count toward the limit.
        for (int order = 1; order <= MaxBinEntries; ++order)
            WriteBin(BinName(order, clock.Now()), "x");
        TTaskList list;
        list.OpenStore(TestKinds());
        list.AddTask(testTag, std::make_unique<TTestTask>("", "", "nowe"));
        // This discard takes order MaxBinEntries + 1, putting the bin one over the limit, so order
        // 1, the oldest, is dropped.
        Discard(list, 0);
        const QStringList files = BinFiles();
        QCOMPARE(files.size(), MaxBinEntries);
        QVERIFY(files.first().startsWith("000002-"));
        QVERIFY(files.last().startsWith(QStringLiteral("%1-").arg(MaxBinEntries + 1, 6, 10, QLatin1Char('0'))));
    }

    void damagedFilesAreListedAndCanOnlyBeDeleted()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TTestClock clock;
        // Three damaged files: a first line that is no known tag, a body the test kind refuses,
        // and a body of 2 << 20 = 2097152 bytes.
        WriteBin(BinName(1, clock.Now()), "Coś innego\r\n");
        WriteBin(BinName(2, clock.Now()), testTag.toUtf8() + "\r\n\r\n\r\nBROKEN");
        WriteBin(BinName(3, clock.Now()), testTag.toUtf8() + "\r\n" + QByteArray(2 << 20, 'a'));
        // A name outside the order-and-time form, holding a readable task.
        WriteBin("obcy.txt", testTag.toUtf8() + "\r\n\r\n\r\ndobry\r\n");
        TTaskList list;
        list.OpenStore(TestKinds());

        const QList<TBinEntry> entries = BinEntries(TestDescribers());
        // All four files are listed; the damaged ones are the three numbered files in descending
        // order, so index 0 is order 3.
        QCOMPARE(entries.size(), 4);
        for (int index = 0; index < 3; ++index) {
            QVERIFY(entries[index].Damaged);
            QVERIFY(entries[index].Tag.isEmpty());
            // A damaged entry has no tag, and its description starts with the file's name and a
            // colon, then the reason.
            QVERIFY(entries[index].Description.startsWith(BinName(3 - index, clock.Now()) + ": "));
            // Restoring a damaged entry fails, shows one message each time and adds no row.
            QVERIFY(!list.RestoreTask(entries[index]));
        }
        // A file of someone else's naming is no damage: it is the oldest and comes back like any other.
        QVERIFY(!entries[3].Damaged);
        // Order is empty for a name outside the pattern, and such an entry sorts after every
        // numbered one.
        QVERIFY(entries[3].Order.isEmpty());
        QCOMPARE(messages.shown.size(), 3);
        QVERIFY(messages.shown[0].text.startsWith("Błąd podczas przywracania zadania z kosza: "));
        QCOMPARE(list.Count(), 0);
        // Nothing was restored, so list.dat is never created and all four bin files stay.
        QVERIFY(!data.Exists("list.dat"));
        QCOMPARE(BinFiles().size(), 4);

        // RemoveFromBin deletes just that entry's file, even a damaged one.
        QVERIFY(RemoveFromBin(entries[1]));
        QCOMPARE(BinFiles().size(), 3);
        // EmptyBin's empty result goes with every remaining file being gone.
        QVERIFY(EmptyBin().isEmpty());
        QVERIFY(BinFiles().isEmpty());
    }

    void unusableBinKeepsTheTaskListed_data()
    {
        QTest::addColumn<QString>("bin");
        QTest::newRow("a file") << "file";
        QTest::newRow("a link to a folder") << "link";
        QTest::newRow("a dangling link") << "dangling";
    }
    void unusableBinKeepsTheTaskListed()
    {
        QFETCH(QString, bin);
        TStoreFixture data;
        TRecordingMessages messages;
        TTestClock clock;
        const QByteArray stored = testTag.toUtf8() + "\r\n\r\n\r\ntekst\r\n";
        data.WriteTasks({{"5.dat", stored}});
        // Another folder's files, one of them older than the bin keeps anything, and one with a bin's name.
        const QString outside = data.home.filePath("inny");
        QVERIFY(QDir().mkpath(outside));
        // The second name is a bin name stamped 40 days ago, past the thirty-day limit, so pruning
        // run in that folder would remove it.
        const QStringList outsideFiles {"stary.txt", BinName(1, clock.Now().addDays(-40))};
        for (const QString& name : outsideFiles) {
            QFile file(outside + "/" + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("cudzy");
            file.flush();
            // The files are also backdated, so an age check by modification time would pick them
            // too.
            QVERIFY(file.setFileTime(clock.Now().addDays(-40), QFileDevice::FileModificationTime));
        }
        // The bin path is "kosz" in the data folder; here it is a regular file, a link to the
        // outside folder, or a link to a path that does not exist.
        if (bin == "file")
            data.Write("kosz", "to nie folder");
        else
            QVERIFY(QFile::link(bin == "link" ? outside : data.home.filePath("nic"), DataDir() + "kosz"));

        TTaskList list;
        list.OpenStore(TestKinds());
        // Opening the store reports the unusable bin exactly once.
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].text.startsWith("Kosz nie działa: "), qPrintable(messages.shown[0].text));
        // The discard fails: the task stays as row 0 with both flags cleared, its file and
        // list.dat keep their bytes, and a second message reports the failed move.
        Discard(list, 0);
        QCOMPARE(list.Count(), 1);
        QVERIFY(!list.Task(0)->Discarded && !list.Task(0)->Finished);
        QCOMPARE(data.Read("list.dat"), QByteArray("1\r\n5.dat\r\n"));
        QCOMPARE(data.Read("5.dat"), stored);
        QCOMPARE(messages.shown.size(), 2);
        QVERIFY(messages.shown[1].text.startsWith("Błąd podczas przenoszenia zadania do kosza: "));
        // Both outside files survive; name sorting puts the bin-named one before "stary.txt", the
        // reverse of outsideFiles.
        QCOMPARE(QDir(outside).entryList(QDir::Files, QDir::Name),
                 QStringList(outsideFiles.crbegin(), outsideFiles.crend()));
        // The dangling link's target is never created through the link.
        QVERIFY(!QFileInfo::exists(data.home.filePath("nic")));
    }

    void orderNumbersOfAnyLengthKeepTheNewDeletion()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TTestClock clock;
        // An 18-digit order stamped with the current UTC time.
        const QString huge
            = QStringLiteral("999999999999999999-%1.dat").arg(clock.Now().toUTC().toString("yyyyMMdd'T'HHmmss'Z'"));
        WriteBin(huge, testTag.toUtf8() + "\r\n\r\n\r\nstare\r\n");
        TTaskList list;
        list.OpenStore(TestKinds());
        list.AddTask(testTag, std::make_unique<TTestTask>("", "", "nowe"));
        // The new deletion takes the next order, 1000000000000000000, one more than the huge one
        // and 19 digits long, and is listed first as the newest.
        Discard(list, 0);
        const QList<TBinEntry> entries = BinEntries(TestDescribers());
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].Order, QStringLiteral("1000000000000000000"));
        QCOMPARE(entries[0].Description, QStringLiteral("nowe"));
        QCOMPARE(entries[1].Description, QStringLiteral("stare"));
        QVERIFY(messages.shown.isEmpty());
    }

    void pruningLeavesFilesOfOtherNames()
    {
        TStoreFixture data;
        TTestClock clock;
        for (int order = 1; order <= MaxBinEntries; ++order)
            WriteBin(BinName(order, clock.Now()), "x");
        WriteBin("moje.txt", "x");
        // A zero order with a stamp years old is written too; pruning is expected to leave it, as
        // it leaves moje.txt.
        WriteBin("000000-20200101T000000Z.dat", "x");
        QFile old(BinDir() + "moje.txt");
        QVERIFY(old.open(QIODevice::ReadWrite));
        // moje.txt is backdated 400 days, far past the thirty-day limit, yet it stays because its
        // name is no bin name.
        QVERIFY(old.setFileTime(clock.Now().addDays(-400), QFileDevice::FileModificationTime));
        old.close();
        TTaskList list;
        list.OpenStore(TestKinds());
        list.AddTask(testTag, std::make_unique<TTestTask>("", "", "nowe"));
        Discard(list, 0);
        const QStringList files = BinFiles();
        // Only one of the MaxBinEntries + 1 numbered files goes, order 1, so the count is the
        // limit plus the two other names.
        QCOMPARE(files.size(), MaxBinEntries + 2);
        QVERIFY(files.contains("moje.txt"));
        QVERIFY(files.contains("000000-20200101T000000Z.dat"));
        QVERIFY(!files.contains(BinName(1, clock.Now())));
    }

    void namesThatAreNoTextAreListedAndDeleted()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        WriteBin("zwykly.dat", testTag.toUtf8() + "\r\n\r\n\r\nzwykły\r\n");
        // The path is built as bytes: the folder in the local file-name encoding plus a last part
        // given as raw bytes rather than text.
        const QByteArray latin1Name = QFile::encodeName(BinDir()) + "z\xF3\xB3w.dat";
        QFile odd(QString::fromLatin1(latin1Name));
        // POSIX open passes these exact bytes to the file system without any Qt name conversion.
        const int fd = ::open(latin1Name.constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        const QByteArray text = testTag.toUtf8() + "\r\n\r\n\r\ndziwna nazwa\r\n";
        // The whole text must be written in one call.
        QCOMPARE(::write(fd, text.constData(), size_t(text.size())), ssize_t(text.size()));
        ::close(fd);

        // Both files are listed; descriptions are sorted before comparing, since the order of
        // entries without an order number is not what is checked.
        QList<TBinEntry> entries = BinEntries(TestDescribers());
        QCOMPARE(entries.size(), 2);
        QStringList described {entries[0].Description, entries[1].Description};
        described.sort();
        QCOMPARE(described, QStringList({"dziwna nazwa", "zwykły"}));
        QVERIFY(EmptyBin().isEmpty());
        // The bin folder ends up empty, hidden and system entries included, so the raw-byte name
        // was deleted too.
        QVERIFY(QDir(BinDir()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    }

    void storeAndUpgradeLeaveTheBinAlone()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TTestClock clock;
        const QString name = BinName(1, clock.Now());
        // A version-1 reminder: a pass over it would rewrite it.
        const QByteArray old = "Przypomnienie\r\n01.01.2010\r\n10:00\r\nstare pole\r\nikona\r\ntekst\r\n";
        WriteBin(name, old);
        // list.dat names the bin file through the "kosz/" folder; such a path is no task file
        // name, so the store loads nothing from it.
        data.Write("list.dat", ("1\r\nkosz/" + name + "\r\n").toUtf8());
        // Upgrading runs before the store opens; neither pass may change the bin file's bytes.
        UpgradeData();
        TTaskList list;
        list.OpenStore(TestKinds());
        QCOMPARE(list.Count(), 0);
        QCOMPARE(ReadBin(name), old);
    }
};

QTEST_GUILESS_MAIN(TestBin)
#include "test_bin.moc"
