// The store's files as Windows has them: a file that another program holds open for a moment is waited
// for, one held too long leaves the old text whole, a folder is no task file, the bin moves files out and
// back, and the data folder is held by one copy at a time.

#include "StoreFixtureU.h"
#include "base/ErrorU.h"
#include "system/SingleInstanceU.h"
#include "tasks/BinU.h"
#include "tasks/StoredTextU.h"

#include <QDir>
#include <QTest>

#include <thread>

#include <windows.h>

namespace {
// Opens the file without sharing, as a virus scanner or a sync client may, for as long as the object lives.
class THeldFile
{
public:
    // Share mode 0 refuses every other open of the file, for reading or writing, until Release; if
    // the open fails, the handle is INVALID_HANDLE_VALUE and IsHeld is false.
    explicit THeldFile(const QString& path)
        : handle_(CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr))
    {
    }
    ~THeldFile() { Release(); }
    bool IsHeld() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Resetting the handle means that the destructor, after an earlier Release, closes nothing a
    // second time.
    void Release()
    {
        if (IsHeld())
            CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

// Hidden files in the data folder matching ".*.stickora-*"; each test expects none once its saves
// have ended, whether they succeeded or threw.
QStringList Leftovers()
{
    return QDir(DataDir()).entryList({".*.stickora-*"}, QDir::Files | QDir::Hidden);
}
}

class TestWindowsStore : public QObject
{
    Q_OBJECT

private slots:
    void savesReplaceTheFileWhole();
    void aHeldFileIsWaitedFor();
    void aFileHeldTooLongKeepsItsOldText();
    void aFolderIsNoTaskFile();
    void theBinTakesAndGivesBack();
    void oneCopyHoldsTheDataFolder();
};

void TestWindowsStore::savesReplaceTheFileWhole()
{
    TStoreFixture data;
    const QString path = DataDir() + QStringLiteral("1.dat");
    // The second save replaces the first one whole, and reading splits on CRLF, so the non-ASCII
    // second line comes back as an entry of its own.
    SaveStoredText(path, QStringLiteral("pierwszy\r\nŻółw"));
    SaveStoredText(path, QStringLiteral("drugi\r\nźdźbło"));
    QCOMPARE(ReadStoredLines(path), QStringList({"drugi", "źdźbło"}));
    QCOMPARE(Leftovers(), QStringList());
}

void TestWindowsStore::aHeldFileIsWaitedFor()
{
    TStoreFixture data;
    const QString path = DataDir() + QStringLiteral("1.dat");
    SaveStoredText(path, QStringLiteral("stary"));
    THeldFile held(path);
    QVERIFY(held.IsHeld());
    // The holder lets go after 300 ms, while SaveStoredText on this thread is already waiting on
    // the same file, so the save has to keep trying for at least that long.
    std::thread release([&held] {
        Sleep(300);
        held.Release();
    });
    SaveStoredText(path, QStringLiteral("nowy"));
    release.join();
    QCOMPARE(ReadStoredLines(path), QStringList({"nowy"}));
    QCOMPARE(Leftovers(), QStringList());
}

void TestWindowsStore::aFileHeldTooLongKeepsItsOldText()
{
    TStoreFixture data;
    const QString path = DataDir() + QStringLiteral("1.dat");
    SaveStoredText(path, QStringLiteral("stary"));
    {
        // The handle stays open through the whole save, so the save throws EError; the block ends
        // the hold before the file is read back.
        THeldFile held(path);
        QVERIFY(held.IsHeld());
        QVERIFY_THROWS_EXCEPTION(EError, SaveStoredText(path, QStringLiteral("nowy")));
    }
    QCOMPARE(ReadStoredLines(path), QStringList({"stary"}));
    QCOMPARE(Leftovers(), QStringList());
}

void TestWindowsStore::aFolderIsNoTaskFile()
{
    TStoreFixture data;
    // A folder bearing a task file's name is refused with its own message instead of being read.
    QVERIFY(QDir().mkpath(DataDir() + QStringLiteral("2.dat")));
    try {
        ReadStoredBytes(DataDir() + QStringLiteral("2.dat"), MaxTaskFileBytes);
        QFAIL("a folder was read as a file");
    } catch (const EError& error) {
        QCOMPARE(error.Message(), QStringLiteral("to nie jest zwykły plik"));
    }
    // One byte over MaxTaskFileBytes is refused as well.
    TStoreFixture::Write(QStringLiteral("3.dat"), QByteArray(int(MaxTaskFileBytes) + 1, 'x'));
    QVERIFY_THROWS_EXCEPTION(EError, ReadStoredBytes(DataDir() + QStringLiteral("3.dat"), MaxTaskFileBytes));
}

void TestWindowsStore::theBinTakesAndGivesBack()
{
    TStoreFixture data;
    TStoreFixture::Write(QStringLiteral("1.dat"), "TXT\r\nnotatka");
    PutInBin(DataDir() + QStringLiteral("1.dat"));
    QVERIFY(!TStoreFixture::Exists(QStringLiteral("1.dat")));
    // The describer is picked by the text before the first CRLF, "TXT" here, and gets the whole
    // text; section from 1 keeps what follows that CRLF, "notatka".
    const QHash<QString, TTaskDescriber> describers {
        {QStringLiteral("TXT"), [](const QString& text) { return text.section(QStringLiteral("\r\n"), 1); }}};
    const QList<TBinEntry> entries = BinEntries(describers);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].Description, QStringLiteral("notatka"));
    QCOMPARE(ReadBinFile(entries[0]), QByteArray("TXT\r\nnotatka"));
    // The entry comes back under a new name, 5.dat, with its bytes unchanged, and the bin lists
    // nothing afterwards.
    TakeFromBin(entries[0], DataDir() + QStringLiteral("5.dat"));
    QCOMPARE(TStoreFixture::Read(QStringLiteral("5.dat")), QByteArray("TXT\r\nnotatka"));
    QVERIFY(BinEntries(describers).isEmpty());
}

void TestWindowsStore::oneCopyHoldsTheDataFolder()
{
    TStoreFixture data;
    auto first = CreateSingleInstance();
    QVERIFY(first->Claim(DataDir()));
    QVERIFY(first->Holds(DataDir()));
    // While the first object lives, a claim from a second one fails.
    QVERIFY(!CreateSingleInstance()->Claim(DataDir()));
    // Destroying the holder frees the folder for the next claim.
    first.reset();
    auto next = CreateSingleInstance();
    QVERIFY(next->Claim(DataDir()));
    // Holds answers for the claimed folder only, not for AppDir.
    QVERIFY(!next->Holds(AppDir));
}

QTEST_GUILESS_MAIN(TestWindowsStore)
#include "test_windowsstore.moc"
