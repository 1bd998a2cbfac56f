/*
 * Tests for UpgradeData, the one-time conversion of a version-1 data folder. TUpgradeFolder copies
 * a fixture into a temporary folder, points AppDir at it, and appends to the list file an absolute
 * path to a file outside the data folder. After a full pass the folder must equal the converted
 * fixture, plus the empty marker spr.dat and backups of the originals in Dane/wersja1. An existing
 * marker stops a pass. A pass that hits errors writes no marker, so the next pass can finish the
 * work. Messages are caught by TRecordingMessages, and file-size or address-space limits are
 * placed around single passes.
 */
#include "AddressSpaceLimitU.h"
#include "FileSizeLimitU.h"
#include "reminders/ReminderFormU.h"
#include "system/testing/RecordingMessagesU.h"
#include "tasks/AppDirU.h"
#include "tasks/UpgradeU.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {
// tests/data/upgrade holds a folder as version 1 left it (Windows-1250) and the same folder as it must be
// after the upgrade; each holds the data folder "Dane" and one file beside it that a crafted list names.
const QString fixtures = QStringLiteral(STICKORA_TEST_DATA "/upgrade/");
// These are the files the v1 fixture must convert, and the ones whose originals must be found
// under Dane/wersja1.
const QStringList convertedNames {"101.dat", "102.dat", "201.dat", "202.dat", "203.dat", "204.dat", "205.dat"};
// The start of the first message, which warns that the conversion follows.
const QString warningStart = QStringLiteral("Teraz nastąpi konwersja danych do najnowszej wersji.");
// The exact message that a finished conversion ends with.
const QString success = QStringLiteral("Dane zostały przekonwertowane do najnowszej wersji.");

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as "<missing>", so a missing file never compares equal to
    // an empty one such as the marker.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

// Every file under folder, by its path relative to it, with its bytes.
QMap<QString, QByteArray> Tree(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are relative paths in a QMap, which keeps them sorted, so two trees compare
        // regardless of the order in which files were found.
        files.insert(QDir(folder).relativeFilePath(path), ReadFile(path));
    }
    return files;
}

// The fixture tree plus what a finished pass adds: the empty marker and the originals of the converted files.
QMap<QString, QByteArray> UpgradedTree()
{
    QMap<QString, QByteArray> files = Tree(fixtures + "converted");
    // The marker is written empty.
    files.insert("Dane/spr.dat", QByteArray());
    for (const QString& name : convertedNames)
        files.insert("Dane/wersja1/" + name, ReadFile(fixtures + "v1/Dane/" + name));
    return files;
}

QStringList Texts(const TRecordingMessages& messages)
{
    QStringList texts;
    for (const TShownMessage& shown : messages.shown)
        texts.append(shown.text);
    return texts;
}

// A copy of one fixture folder as the program's folder. The list also names a version-1 reminder by an
// absolute path outside the data folder.
class TUpgradeFolder
{
public:
    explicit TUpgradeFolder(const QString& fixture)
    {
        // AppDir gets a trailing slash because the other paths are built by plain concatenation.
        AppDir = home.path() + QLatin1Char('/');
        // The fixture's subfolders are recreated before each file is written.
        for (auto [path, bytes] : Tree(fixtures + fixture).asKeyValueRange()) {
            QDir().mkpath(QFileInfo(AppDir + path).path());
            WriteFile(AppDir + path, bytes);
        }
        WriteFile(AppDir + "absolute.dat", ReadFile(fixtures + "v1/outside.dat"));
        // The absolute entry is appended in UTF-8 with CR LF, after the fixture's own entries.
        QFile list(DataDir() + "list.dat");
        if (list.open(QIODevice::Append))
            list.write((AppDir + "absolute.dat\r\n").toUtf8());
    }

    // The folder's files without the absolute entry's target, which must never change.
    QMap<QString, QByteArray> Files() const
    {
        QMap<QString, QByteArray> files = Tree(home.path());
        // The target of the absolute entry is checked separately by AbsoluteEntryUntouched.
        files.remove("absolute.dat");
        // The list's actual contents are replaced with the v1 fixture's bytes, so the appended
        // absolute line plays no part in tree comparisons.
        files["Dane/list.dat"] = ReadFile(fixtures + "v1/Dane/list.dat");
        return files;
    }

    bool AbsoluteEntryUntouched() const
    {
        return ReadFile(AppDir + "absolute.dat") == ReadFile(fixtures + "v1/outside.dat");
    }

    // The temporary folder and everything in it are deleted with the object.
    QTemporaryDir home;
};
}

class TestUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void convertsVersion1FilesAndKeepsOriginals()
    {
        TUpgradeFolder folder("v1");
        TRecordingMessages messages;
        UpgradeData();

        QCOMPARE(folder.Files(), UpgradedTree());
        QVERIFY(folder.AbsoluteEntryUntouched());
        QCOMPARE(messages.shown.size(), 2);
        QVERIFY(messages.shown[0].text.startsWith(warningStart));
        // The folder ends the sentence without a slash before its full stop.
        QVERIFY(messages.shown[0].text.endsWith(QDir::toNativeSeparators(QDir::cleanPath(UpgradeBackupDir())) + '.'));
        QCOMPARE(messages.shown[1].text, success);
        for (const TShownMessage& shown : messages.shown) {
            // Both messages carry this caption and the information icon.
            QCOMPARE(shown.caption, QStringLiteral("Stickora"));
            QCOMPARE(shown.icon, TMsgIcon::Information);
        }
    }

    void convertedRemindersReadWhole()
    {
        TUpgradeFolder folder("v1");
        TRecordingMessages messages;
        UpgradeData();

        // The reminder without a message ended at its picture name, without a line end.
        const TReminderForm bare = ReadReminderText(QString::fromUtf8(ReadFile(DataDir() + "102.dat")).chopped(2));
        QCOMPARE(bare.Icon, 6);
        QCOMPARE(bare.MessageText, QString());
        QCOMPARE(bare.StartDate, QStringLiteral("01.06.2011"));
        QVERIFY(!bare.IsRepeating());
        // chopped(2) removes the CR LF that ends the converted file before the text is parsed.
        const TReminderForm polish = ReadReminderText(QString::fromUtf8(ReadFile(DataDir() + "101.dat")).chopped(2));
        // The message keeps its inner CR LF, and the Polish letters read correctly after the
        // conversion.
        QCOMPARE(polish.MessageText, QStringLiteral("Zadzwoń do Łucji\r\nw sprawie wyjazdu"));
    }

    void laterPassesChangeNothing_data()
    {
        QTest::addColumn<bool>("deleteMarker");
        QTest::newRow("marker present") << false;
        QTest::newRow("marker deleted") << true;
    }
    void laterPassesChangeNothing()
    {
        // With the marker deleted, the second pass finds the files already converted. Either way
        // it changes nothing and shows nothing.
        QFETCH(bool, deleteMarker);
        TUpgradeFolder folder("v1");
        TRecordingMessages messages;
        UpgradeData();
        const QMap<QString, QByteArray> upgraded = folder.Files();
        // Messages from the first pass are dropped, so only the second pass's messages are
        // checked.
        messages.shown.clear();

        if (deleteMarker)
            QVERIFY(QFile::remove(DataDir() + "spr.dat"));
        UpgradeData();
        QCOMPARE(folder.Files(), upgraded);
        QCOMPARE(Texts(messages), QStringList());
    }

    void passWithNothingToConvertOnlyMarks_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QByteArray>("listFile");
        QTest::newRow("current files") << "converted" << QByteArray();
        // A list whose count line is 0 names nothing to convert, even though entries follow it.
        QTest::newRow("list of zero entries") << "v1" << QByteArray("0\r\n101.dat\r\n201.dat\r\n");
        QTest::newRow("no list file") << "v1" << QByteArray("<none>");
    }
    void passWithNothingToConvertOnlyMarks()
    {
        QFETCH(QString, fixture);
        QFETCH(QByteArray, listFile);
        TUpgradeFolder folder(fixture);
        if (listFile == "<none>")
            QFile::remove(DataDir() + "list.dat");
        else if (!listFile.isEmpty())
            WriteFile(DataDir() + "list.dat", listFile);
        const QMap<QString, QByteArray> before = Tree(folder.home.path());
        TRecordingMessages messages;
        UpgradeData();

        QMap<QString, QByteArray> expected = before;
        // The only change allowed is the empty marker, and no message may be shown.
        expected.insert("Dane/spr.dat", QByteArray());
        QCOMPARE(Tree(folder.home.path()), expected);
        QCOMPARE(Texts(messages), QStringList());
    }

    void markerStopsThePass()
    {
        TUpgradeFolder folder("v1");
        // With the marker present beforehand, the pass must change nothing and stay silent.
        WriteFile(DataDir() + "spr.dat", QByteArray());
        const QMap<QString, QByteArray> before = Tree(folder.home.path());
        TRecordingMessages messages;
        UpgradeData();
        QCOMPARE(Tree(folder.home.path()), before);
        QCOMPARE(Texts(messages), QStringList());
    }

    // Limits between the sizes of the originals and of their converted forms: some originals cannot be
    // copied, some converted files cannot be written, some small ones convert.
    void fullDiskLeavesFilesWholeAndNextPassFinishes_data()
    {
        QTest::addColumn<int>("limit");
        QTest::newRow("60 bytes") << 60;
        QTest::newRow("90 bytes") << 90;
    }
    void fullDiskLeavesFilesWholeAndNextPassFinishes()
    {
        QFETCH(int, limit);
        TUpgradeFolder folder("v1");
        TRecordingMessages messages;
        {
            TFileSizeLimit full(limit);
            // The test requires the limit to have actually been set.
            QVERIFY(full.Active);
            UpgradeData();
        }

        // A pass that failed must leave no marker.
        QVERIFY(!QFile::exists(DataDir() + "spr.dat"));
        QStringList failed;
        int converted = 0;
        for (const QString& name : convertedNames) {
            const QByteArray now = ReadFile(DataDir() + name);
            const QByteArray original = ReadFile(fixtures + "v1/Dane/" + name);
            // Every file must be whole, either its original or its converted form, never a partly
            // written mix.
            const bool whole = now == original || now == ReadFile(fixtures + "converted/Dane/" + name);
            QVERIFY2(whole, qPrintable(name));
            if (now == original)
                failed.append(name);
            else
                ++converted;
            // A backup that exists is the whole original.
            if (QFile::exists(UpgradeBackupDir() + name))
                QCOMPARE(ReadFile(UpgradeBackupDir() + name), original);
        }
        // The limits are chosen so that some files fail and some convert.
        QVERIFY(!failed.isEmpty());
        QVERIFY(converted > 0);
        const QStringList texts = Texts(messages);
        QVERIFY(texts.first().startsWith(warningStart));
        QVERIFY(!texts.contains(success));
        for (const QString& name : failed) {
            // Each failed file is named in some message as "plik NAME: ".
            const auto names = [&name](const QString& text) { return text.contains("plik " + name + ": "); };
            QVERIFY2(std::any_of(texts.cbegin(), texts.cend(), names), qPrintable(name));
        }
        // The last message lists every failed file, separated by ", ", in the order of
        // convertedNames.
        QVERIFY(texts.last().contains(failed.join(", ")));

        messages.shown.clear();
        UpgradeData();
        // Without the limit, the next pass finishes. Files whose backups the first pass left are
        // compared with the same full tree.
        QCOMPARE(folder.Files(), UpgradedTree());
        QVERIFY(folder.AbsoluteEntryUntouched());
        // The repeat pass again shows the warning and then the success message.
        QVERIFY(Texts(messages).size() == 2 && Texts(messages)[1] == success);
    }

    // A folder in place of a file makes it unreadable, also for root.
    void unreadableFilesAreReportedAndNotMarked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("list file") << "list.dat"
                                   << "Błąd podczas sprawdzania zgodności danych: ";
        QTest::newRow("task file") << "999.dat"
                                   << "Błąd podczas sprawdzania rozdaju zadania (konwersja): plik 999.dat: ";
    }
    void unreadableFilesAreReportedAndNotMarked()
    {
        QFETCH(QString, name);
        QFETCH(QString, prefix);
        TUpgradeFolder folder("v1");
        const QByteArray listFile = ReadFile(DataDir() + "list.dat");
        QFile::remove(DataDir() + name);
        // The file is replaced by a folder of the same name.
        QVERIFY(QDir().mkpath(DataDir() + name));
        TRecordingMessages messages;
        UpgradeData();

        // A read error keeps the marker from being written and the success message from being
        // shown. The last message has the usual caption and names the unreadable file.
        QVERIFY(!QFile::exists(DataDir() + "spr.dat"));
        const QStringList texts = Texts(messages);
        QVERIFY(std::any_of(texts.cbegin(), texts.cend(), [&](const QString& t) { return t.startsWith(prefix); }));
        QVERIFY(!texts.contains(success));
        QCOMPARE(messages.shown.last().caption, QStringLiteral("Stickora"));
        QVERIFY(messages.shown.last().text.contains(name));

        // Once the file can be read (or is gone), the next pass finishes.
        QVERIFY(QDir(DataDir() + name).removeRecursively());
        if (name == "list.dat")
            WriteFile(DataDir() + name, listFile);
        UpgradeData();
        QCOMPARE(folder.Files(), UpgradedTree());
    }
    // A file far larger than a task file can be: reading it whole would take all memory.
    void aFileTooLargeToConvertIsNamedOnceAndHoldsUpNothing()
    {
        // 999.dat begins like a version-1 reminder and is then stretched to 6 GiB (6 << 30), while
        // the pass runs with at most 1 GiB (1 << 30) of address space.
        TUpgradeFolder folder("v1");
        {
            QFile huge(DataDir() + "999.dat");
            QVERIFY(huge.open(QIODevice::WriteOnly));
            huge.write("Przypomnienie\r\n");
            QVERIFY(huge.resize(qint64(6) << 30));
        }
        TRecordingMessages messages;
        {
            TAddressSpaceLimit limit(qint64(1) << 30);
            QVERIFY(limit.Active);
            UpgradeData();
        }
        // Despite that file, the pass finishes: the marker is written and the success message
        // shown, with 999.dat named in exactly one message.
        QVERIFY(QFileInfo(DataDir() + "spr.dat").isFile());
        const QStringList texts = Texts(messages);
        QCOMPARE(std::count_if(texts.cbegin(), texts.cend(), [](const QString& t) { return t.contains("999.dat"); }),
                 1);
        QVERIFY2(texts.contains(success), qPrintable(texts.join('|')));
        // 999.dat is still there and is removed before comparing, so only the other files are
        // checked against the converted tree.
        QVERIFY(QFile::remove(DataDir() + "999.dat"));
        QMap<QString, QByteArray> expected = UpgradedTree();
        QCOMPARE(folder.Files(), expected);
        messages.shown.clear();
        UpgradeData();
        // The marker then keeps any later pass silent.
        QVERIFY(messages.shown.isEmpty());
    }

    void theMarkerIsWrittenInPlaceOfALinkNeverThroughIt()
    {
        TUpgradeFolder folder("converted");
        const QString outside = folder.home.filePath("poza");
        // spr.dat starts as a symbolic link to "poza", which does not exist in the temporary
        // folder.
        QVERIFY(QFile::link(outside, DataDir() + "spr.dat"));
        TRecordingMessages messages;
        UpgradeData();
        // No file appears at the link's target. spr.dat is now an empty regular file rather than a
        // link.
        QVERIFY(!QFileInfo::exists(outside));
        QVERIFY(!QFileInfo(DataDir() + "spr.dat").isSymLink());
        QCOMPARE(QFileInfo(DataDir() + "spr.dat").size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestUpgrade)
#include "test_upgrade.moc"
