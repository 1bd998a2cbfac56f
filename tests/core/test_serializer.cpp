/*
 * Tests TSerializer through TTaskList: each task lives in its own numbered ".dat" file in the data
 * folder, and list.dat holds a count line and then the task file names in row order. The tests
 * cover which names are task files, how files from other systems and damaged or oddly encoded
 * lists are read, how unreadable or oversized files stay on disk and on the list while problems
 * are gathered into one message, and how links, vanished or foreign data folders, failed writes
 * and leftovers of interrupted saves are handled. Most tests start from a fresh TStoreFixture and
 * record messages with TRecordingMessages; TFileSizeLimit makes writes fail and a TSingleInstance
 * lock gives the serializer folder ownership.
 */
#include "FileSizeLimitU.h"
#include "StoreFixtureU.h"
#include "TestKindU.h"
#include "system/SingleInstanceU.h"
#include "system/testing/RecordingMessagesU.h"
#include "tasks/SerializerU.h"
#include "tasks/TaskListU.h"

#include <QTest>

namespace {
// Prepends the tag line; the payload of a test-kind file is a date line, a time line and the text,
// as the file written in addRewriteAndDeleteKeepFilesInStep shows.
QByteArray TaskFile(const QByteArray& payload)
{
    return testTag.toUtf8() + "\r\n" + payload;
}

// Every row in these tests is made by TestKinds or a factory returning TTestTask, so the downcast
// holds.
TTestTask& TestTask(const TTaskList& list, int index)
{
    return static_cast<TTestTask&>(*list.Task(index));
}

// Two good task files, 1.dat and 2.dat, for the cases about what list.dat makes of them.
void WriteOneAndTwo(TStoreFixture& data)
{
    // Neither file ends with a line end; the loader still takes the last line as the text.
    data.Write("1.dat", TaskFile("\r\n\r\njeden"));
    data.Write("2.dat", TaskFile("\r\n\r\ndwa"));
}

// As in the bin tests, the Discarded flag sends the removed task's file to the bin.
void Discard(TTaskList& list, int index)
{
    list.Task(index)->Discarded = true;
    list.RemoveTask(index);
}
}

class TestSerializer : public QObject
{
    Q_OBJECT

private slots:
    // The program's messages speak Polish, numbers included.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    void taskFileNamesAreNumbersUpToTheLimit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        // Valid names are 1.dat to 100000.dat: ASCII digits, no leading zero or sign, a lower-case
        // extension and no path part; TaskFileNumber gives 0 for any other name.
        QTest::newRow("first") << "1.dat" << 1;
        QTest::newRow("largest") << "100000.dat" << 100000;
        QTest::newRow("past the largest") << "100001.dat" << 0;
        QTest::newRow("seven digits") << "1000000.dat" << 0;
        QTest::newRow("zero") << "0.dat" << 0;
        QTest::newRow("leading zero") << "07.dat" << 0;
        QTest::newRow("sign") << "+7.dat" << 0;
        QTest::newRow("other digits") << "\u0667.dat" << 0;
        QTest::newRow("capitals") << "7.DAT" << 0;
        QTest::newRow("no number") << ".dat" << 0;
        QTest::newRow("path") << "../7.dat" << 0;
        QTest::newRow("trailing blank") << "7.dat " << 0;
        QTest::newRow("list file") << "list.dat" << 0;
    }
    void taskFileNamesAreNumbersUpToTheLimit()
    {
        QFETCH(QString, name);
        QFETCH(int, number);
        QCOMPARE(TaskFileNumber(name), number);
        QCOMPARE(IsTaskFileName(name), number != 0);
    }

    // A missing list.dat is a new, empty store, not an error.
    void noListFileMeansEmptyListWithoutMessage()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TTaskList list;
        list.OpenStore(TestKinds());
        QCOMPARE(list.Count(), 0);
        QVERIFY(messages.shown.isEmpty());
    }

    void addRewriteAndDeleteKeepFilesInStep()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TTaskList list;
        list.OpenStore(TestKinds());

        // Adding writes the task file and list.dat "1\r\n<name>\r\n"; the file ends the text with
        // a line end even though the text has none.
        list.AddTask(testTag, std::make_unique<TTestTask>("01.01.2027", "08:00", QStringLiteral("Zażółć\r\ngęślą")));
        const QStringList files = data.TaskFiles();
        QCOMPARE(files.size(), 1);
        QCOMPARE(data.Read("list.dat"), ("1\r\n" + files[0] + "\r\n").toUtf8());
        QCOMPARE(data.Read(files[0]), TaskFile(QStringLiteral("01.01.2027\r\n08:00\r\nZażółć\r\ngęślą\r\n").toUtf8()));

        TestTask(list, 0).Text = "nowa";
        // SaveTask rewrites the same file in place, keeping its name.
        list.SaveTask(list.Task(0));
        QCOMPARE(data.Read(files[0]), TaskFile("01.01.2027\r\n08:00\r\nnowa\r\n"));

        list.AddTask(testTag, std::make_unique<TTestTask>("", "", "druga"));
        QCOMPARE(data.TaskFiles().size(), 2);
        // Removing row 0 deletes its file and rewrites list.dat with the one remaining name.
        list.RemoveTask(0);
        QCOMPARE(data.TaskFiles().size(), 1);
        QVERIFY(!data.Exists(files[0]));
        QCOMPARE(data.Read("list.dat"), ("1\r\n" + data.TaskFiles()[0] + "\r\n").toUtf8());

        // Removing the last task deletes list.dat instead of writing a list with count 0.
        list.RemoveTask(0);
        QVERIFY(!data.Exists("list.dat"));
        QVERIFY(data.TaskFiles().isEmpty());
        QVERIFY(messages.shown.isEmpty());
    }

    void storedTasksComeBackInListOrder()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        {
            TTaskList list;
            list.OpenStore(TestKinds());
            for (const char* text : {"pierwsze", "trzy\r\nwiersze\r\n", ""})
                list.AddTask(testTag, std::make_unique<TTestTask>("", "", text));
        }
        TTaskList list;
        list.OpenStore(TestKinds());
        QCOMPARE(list.Count(), 3);
        QCOMPARE(TestTask(list, 0).Text, QStringLiteral("pierwsze"));
        // A text ending in a line end survives the round trip, as does an empty text.
        QCOMPARE(TestTask(list, 1).Text, QStringLiteral("trzy\r\nwiersze\r\n"));
        QCOMPARE(TestTask(list, 2).Text, QString());
        // The info column shows each CRLF as one blank: "trzy\r\nwiersze\r\n" becomes "trzy
        // wiersze ".
        QCOMPARE(list.data(list.index(1, TTaskList::InfoColumn), Qt::DisplayRole).toString(),
                 QStringLiteral("trzy wiersze "));
        QVERIFY(messages.shown.isEmpty());
    }

    void readsFilesAsTheyComeFromOtherSystems_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("text");
        // After the tag, the first two lines are date and time and the rest is text; LF ends come
        // back as CRLF, and one final line end is dropped, so "c\r\n\r\n" leaves "c\r\n".
        QTest::newRow("no final line end") << TaskFile("a\r\nb\r\nc") << "c";
        QTest::newRow("LF line ends") << TaskFile("a\nb\nc\nd\n") << "c\r\nd";
        // Bytes in Windows-1250 must come back as the text given in the row.
        QTest::newRow("Windows-1250") << TaskFile("a\r\nb\r\ng\xea\x9cl\xb9 \xa3\xf3\x64\x9f\r\n") << "gęślą Łódź";
        QTest::newRow("trailing empty line") << TaskFile("a\r\nb\r\nc\r\n\r\n") << "c\r\n";
    }
    void readsFilesAsTheyComeFromOtherSystems()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, text);
        TStoreFixture data;
        TRecordingMessages messages;
        data.Write("list.dat", "1\r\n7.dat\r\n");
        data.Write("7.dat", file);
        TTaskList list;
        list.OpenStore(TestKinds());
        QCOMPARE(list.Count(), 1);
        QCOMPARE(TestTask(list, 0).Text, text);
    }

    void tagLineAloneReachesTheKindAsTagAndLineEnd()
    {
        TStoreFixture data;
        data.Write("list.dat", "1\r\n7.dat\r\n");
        // A file with the tag line alone.
        data.Write("7.dat", testTag.toUtf8() + "\r\n");
        QString seen;
        TTaskList list;
        // A factory that records the text it is handed shows the kind receives the whole file
        // text, here the tag and its line end.
        list.OpenStore({{testTag, [&seen](const QString& text) {
                             seen = text;
                             return std::make_unique<TTestTask>("", "", "");
                         }}});
        QCOMPARE(seen, testTag + "\r\n");
    }

    void everyListedNameIsReadWhateverTheFirstLineSays_data()
    {
        QTest::addColumn<QByteArray>("listed");
        QTest::addColumn<QString>("problem"); // empty: no message
        const QByteArray names = "2.dat\r\n1.dat\r\n";
        // Every listed name is read in list order whatever the count line says: a wrong count is
        // reported, a first line too long for a count is reported as no count, and a list starting
        // straight with a name is accepted silently.
        QTest::newRow("right count") << "2\r\n" + names << QString();
        QTest::newRow("count too small") << "1\r\n" + names << "liczba zadań (1) nie zgadza się z liczbą nazw (2)";
        QTest::newRow("count zero") << "0\r\n" + names << "liczba zadań (0) nie zgadza się z liczbą nazw (2)";
        QTest::newRow("twenty digits") << "12345678901234567890\r\n" + names << "pierwszy wiersz nie jest liczbą zadań";
        QTest::newRow("words") << "dwa zadania\r\n" + names << "pierwszy wiersz nie jest liczbą zadań";
        QTest::newRow("no count") << names << QString();
        // CR-only and LF-only line ends are accepted without a message.
        QTest::newRow("CR line ends") << QByteArray("2\r2.dat\r1.dat\r") << QString();
        QTest::newRow("LF line ends") << QByteArray("2\n2.dat\n1.dat\n") << QString();
        const QString text = QStringLiteral("2\r\n2.dat\r\n1.dat\r\n");
        // Builds the same list in UTF-16, little-endian with a byte order mark and big-endian
        // without; each ASCII character becomes two bytes, with the zero byte after or before it.
        QByteArray utf16le("\xFF\xFE"), utf16be;
        for (const QChar c : text) {
            utf16le += char(c.unicode()) + QByteArray(1, '\0');
            utf16be += QByteArray(1, '\0') + char(c.unicode());
        }
        QTest::newRow("UTF-16 with byte order mark") << utf16le << QString();
        QTest::newRow("UTF-16 big-endian without mark") << utf16be << QString();
    }
    void everyListedNameIsReadWhateverTheFirstLineSays()
    {
        QFETCH(QByteArray, listed);
        QFETCH(QString, problem);
        TStoreFixture data;
        TRecordingMessages messages;
        WriteOneAndTwo(data);
        data.Write("list.dat", listed);
        {
            TTaskList list;
            list.OpenStore(TestKinds());
            // Rows follow the list, so 2.dat comes first.
            QCOMPARE(list.Count(), 2);
            QCOMPARE(TestTask(list, 0).Text, QStringLiteral("dwa"));
            QCOMPARE(TestTask(list, 1).Text, QStringLiteral("jeden"));
            QCOMPARE(messages.shown.size(), problem.isEmpty() ? 0 : 1);
            if (!problem.isEmpty())
                QVERIFY2(messages.shown[0].text.contains(problem), qPrintable(messages.shown[0].text));
            // A new task joins the others rather than replacing them.
            list.AddTask(testTag, std::make_unique<TTestTask>("", "", "trzy"));
        }
        TTaskList reloaded;
        reloaded.OpenStore(TestKinds());
        QCOMPARE(reloaded.Count(), 3);
        // The rewritten list has the right count and keeps the old names in order before the new
        // one.
        QVERIFY(data.Read("list.dat").startsWith("3\r\n2.dat\r\n1.dat\r\n"));
    }

    void listThatCannotBeReadIsKeptAsideAndTasksComeBackFromTheirFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("link") << "link";
        QTest::newRow("no count and no name") << "garbage";
    }
    void listThatCannotBeReadIsKeptAsideAndTasksComeBackFromTheirFiles()
    {
        QFETCH(QString, kind);
        TStoreFixture data;
        TRecordingMessages messages;
        WriteOneAndTwo(data);
        const QString outside = data.home.filePath("gdzie-indziej.txt");
        // Three unreadable lists: a folder named list.dat with content, a link to an outside file,
        // and bytes that are neither a count nor a name.
        if (kind == "folder") {
            QVERIFY(QDir().mkpath(DataDir() + "list.dat/w-srodku"));
        } else if (kind == "link") {
            QFile target(outside);
            QVERIFY(target.open(QIODevice::WriteOnly));
            target.write("2\r\n1.dat\r\n2.dat\r\n");
            target.close();
            QVERIFY(QFile::link(outside, DataDir() + "list.dat"));
        } else {
            data.Write("list.dat", QByteArray("\x01\x02 to nie lista \xff"));
        }
        TTaskList list;
        list.OpenStore(TestKinds());
        // Both tasks come back from their files, one message names list.dat and where it was kept
        // aside, and a new list.dat lists the files by number.
        QCOMPARE(list.Count(), 2);
        QCOMPARE(messages.shown.size(), 1);
        const QString& text = messages.shown[0].text;
        QVERIFY2(text.startsWith("Błąd podczas ładowania ścieżek do zadań: list.dat: "), qPrintable(text));
        QVERIFY2(text.contains("Zachowano go jako " + QDir::toNativeSeparators(DataDir() + "list.dat.uszkodzony")),
                 qPrintable(text));
        // For the link the kept-aside entry is the link itself, so it is also accepted when it is
        // a link.
        QVERIFY(QFileInfo::exists(DataDir() + "list.dat.uszkodzony")
                || QFileInfo(DataDir() + "list.dat.uszkodzony").isSymLink());
        QCOMPARE(data.Read("list.dat"), QByteArray("2\r\n1.dat\r\n2.dat\r\n"));
        // A folder is moved aside with its contents.
        if (kind == "folder")
            QVERIFY(QFileInfo(DataDir() + "list.dat.uszkodzony/w-srodku").isDir());
        // The link's target keeps its bytes.
        if (kind == "link") {
            QFile target(outside);
            QVERIFY(target.open(QIODevice::ReadOnly));
            QCOMPARE(target.readAll(), QByteArray("2\r\n1.dat\r\n2.dat\r\n"));
        }
    }

    void unlistedTaskFilesAreListedAgainAndListedFilesThatAreGoneAreDropped()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        data.Write("1.dat", TaskFile("\r\n\r\njeden"));
        data.Write("7.dat", TaskFile("\r\n\r\nsiedem"));
        data.Write("30.dat", TaskFile("\r\n\r\ntrzydzieści"));
        // A folder and a link with task-file names must not be taken as tasks.
        QVERIFY(QDir().mkpath(DataDir() + "8.dat"));
        QVERIFY(QFile::link(DataDir() + "1.dat", DataDir() + "9.dat"));
        // 4.dat is listed but missing, and 30.dat exists but is not listed.
        data.Write("list.dat", "3\r\n7.dat\r\n4.dat\r\n1.dat\r\n");
        TTaskList list;
        list.OpenStore(TestKinds());
        QStringList texts;
        for (int row = 0; row < list.Count(); ++row)
            texts.append(TestTask(list, row).Text);
        // Listed files load first in list order, the missing name is dropped without a message,
        // and the unlisted 30.dat joins at the end; list.dat is rewritten to match.
        QCOMPARE(texts, QStringList({"siedem", "jeden", "trzydzieści"}));
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(data.Read("list.dat"), QByteArray("3\r\n7.dat\r\n1.dat\r\n30.dat\r\n"));
    }

    void damagedListIsReportedInOneMessage_data()
    {
        QTest::addColumn<QByteArray>("listed");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<QStringList>("named");
        QTest::addColumn<QString>("heading");
        // missing(n) gives n names from 1001.dat upward.
        auto missing = [](int count) {
            QByteArray names;
            for (int n = 1; n <= count; ++n)
                names += QByteArray::number(1000 + n) + ".dat\r\n";
            return names;
        };
        // One problem gets the singular heading; the largest int is still read as a count, so the
        // problem is its mismatch with the two names.
        QTest::newRow("largest count, two names")
            << QByteArray("2147483647\r\n1.dat\r\n2.dat\r\n") << 2
            << QStringList {"list.dat: liczba zadań (2147483647) nie zgadza się z liczbą nazw (2)"}
            << "Błąd podczas odczytu zadania: ";
        // 10001 names match the count, so only the 10000 damaged files are problems; the heading
        // gives the total and says the first 5 follow, one per "\r"-separated line, while 1.dat
        // loads and the unlisted 2.dat joins it.
        QTest::newRow("ten thousand damaged files")
            << "10001\r\n1.dat\r\n" + missing(10000) << 2
            << QStringList {"1001.dat: ", "1002.dat: ", "1003.dat: ", "1004.dat: ", "1005.dat: "}
            << "Błąd podczas odczytu zadań (10000, poniżej pierwsze 5):\r";
        // Three problems: the count 5 against 3 names, a name with a path part refused in „ ”
        // quotes, and a damaged file; 2.dat loads, and 1.dat, not validly listed, joins as
        // unlisted, giving two rows.
        QTest::newRow("a count too large, a refused name and a damaged file")
            << QByteArray("5\r\n../1.dat\r\n2.dat\r\n1001.dat\r\n") << 2
            << QStringList {"list.dat: liczba zadań (5) nie zgadza się z liczbą nazw (3)",
                            "\u201E../1.dat\u201D: to nie jest nazwa pliku zadania", "1001.dat: uszkodzone zadanie"}
            << "Błąd podczas odczytu zadań (3):\r";
    }
    void damagedListIsReportedInOneMessage()
    {
        QFETCH(QByteArray, listed);
        QFETCH(int, loaded);
        QFETCH(QStringList, named);
        QFETCH(QString, heading);
        TStoreFixture data;
        TRecordingMessages messages;
        WriteOneAndTwo(data);
        data.Write("list.dat", listed);
        // Writes a damaged file for each of 1001.dat to 11000.dat that the list names.
        for (int n = 1001; n <= 11000; ++n) {
            if (listed.contains(QByteArray::number(n) + ".dat"))
                data.Write(QString::number(n) + ".dat", TaskFile("\r\n\r\nBROKEN"));
        }
        TTaskList list;
        list.OpenStore(TestKinds());
        QCOMPARE(list.Count(), loaded);
        QCOMPARE(messages.shown.size(), 1);
        const QString& text = messages.shown[0].text;
        QVERIFY2(text.startsWith(heading), qPrintable(text));
        QCOMPARE(messages.shown[0].caption, QStringLiteral("Błąd"));
        QCOMPARE(messages.shown[0].icon, TMsgIcon::Warning);
        for (const QString& name : named)
            QVERIFY2(text.contains(name), qPrintable(text));
        // However many problems there are, the message stays under 1500 characters.
        QVERIFY(text.size() < 1500);
    }

    void everyLoadMessageNamesItsFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("description");
        QTest::newRow("unknown kind") << QByteArray("Nieznany typ\r\nx\r\n")
                                      << "nieznany typ zadania \u201ENieznany typ\u201D";
        QTest::newRow("damaged") << TaskFile("\r\n\r\nBROKEN") << "uszkodzone zadanie";
    }
    void everyLoadMessageNamesItsFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, description);
        TStoreFixture data;
        TRecordingMessages messages;
        data.Write("4711.dat", file);
        data.Write("list.dat", "1\r\n4711.dat\r\n");
        TTaskList list;
        list.OpenStore(TestKinds());
        QCOMPARE(list.Count(), 0);
        QCOMPARE(messages.shown.size(), 1);
        // What became of the file, and what the user can do.
        QCOMPARE(messages.shown[0].text,
                 "Błąd podczas odczytu zadania: 4711.dat: " + description
                     + "\r\rNieodczytane pliki zadań zostały w folderze " + QDir::toNativeSeparators(DataDir())
                     + " i na liście zadań; program spróbuje je odczytać przy każdym "
                       "uruchomieniu. Możesz je poprawić albo, jeśli nie są potrzebne, usunąć "
                       "lub przenieść w inne miejsce.");
    }

    void oversizedTaskFileIsReportedOnceAndKept()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        // 2 << 20 = 2097152 'x' bytes plus the header, twice the 1048576-byte limit the message
        // gives.
        const QByteArray large = TaskFile("\r\n\r\n" + QByteArray(2 << 20, 'x'));
        data.Write("1.dat", large);
        data.Write("2.dat", TaskFile("\r\n\r\ndwa"));
        data.Write("list.dat", "2\r\n1.dat\r\n2.dat\r\n");
        TTaskList list;
        list.OpenStore(TestKinds());
        QCOMPARE(list.Count(), 1);
        QCOMPARE(TestTask(list, 0).Text, QStringLiteral("dwa"));
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].text.startsWith(
                     QStringLiteral("Błąd podczas odczytu zadania: 1.dat: plik ma 2,00 MiB (%1 bajty), a może mieć "
                                    "najwyżej 1,00 MiB (1048576 bajtów)")
                         .arg(large.size())),
                 qPrintable(messages.shown[0].text));
        // The oversized file is left exactly as it was.
        QCOMPARE(data.Read("1.dat"), large);
        // It stays listed while the others change.
        list.AddTask(testTag, std::make_unique<TTestTask>("", "", "trzy"));
        // Loaded names come first and the unloaded 1.dat last: the count 3, 2.dat, the new file,
        // then 1.dat.
        QVERIFY(data.Read("list.dat").startsWith("3\r\n2.dat\r\n"));
        QVERIFY(data.Read("list.dat").endsWith("\r\n1.dat\r\n"));
    }

    void nothingIsReadOrWrittenThroughLinks()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        const QString outside = data.home.filePath("outside.txt");
        const QByteArray secret = TaskFile("\r\n\r\ntajne");
        QFile file(outside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(secret);
        file.close();
        QFile outsideList(data.home.filePath("list.txt"));
        QVERIFY(outsideList.open(QIODevice::WriteOnly));
        outsideList.write("1\r\n1.dat\r\n");
        outsideList.close();
        // Both 1.dat and list.dat are links to files outside the data folder.
        QVERIFY(QFile::link(outside, DataDir() + "1.dat"));
        QVERIFY(QFile::link(data.home.filePath("list.txt"), DataDir() + "list.dat"));

        TTaskList list;
        list.OpenStore(TestKinds());
        // The linked list is refused as not a regular file, and the linked 1.dat adds no row
        // either, with no second message.
        QCOMPARE(list.Count(), 0);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].text.startsWith(
            QStringLiteral("Błąd podczas ładowania ścieżek do zadań: list.dat: to nie jest zwykły plik.")));

        // A link that a list names is refused like a damaged file.
        data.Write("list.dat", "1\r\n1.dat\r\n");
        TTaskList second;
        second.OpenStore(TestKinds());
        QCOMPARE(second.Count(), 0);
        // The listed link gets a load message of its own.
        QVERIFY(messages.shown.last().text.startsWith(
            QStringLiteral("Błąd podczas odczytu zadania: 1.dat: to nie jest zwykły plik")));

        // The list put back in place of a link is a file of its own.
        QVERIFY(QFile::remove(DataDir() + "list.dat"));
        QVERIFY(QFile::link(data.home.filePath("list.txt"), DataDir() + "list.dat"));
        // Saving the new task writes list.dat as a regular file in place of the link; its count 2
        // holds the new file and the unloaded 1.dat, and neither outside file changes.
        second.AddTask(testTag, std::make_unique<TTestTask>("", "", "nowe"));
        QVERIFY(!QFileInfo(DataDir() + "list.dat").isSymLink());
        QVERIFY(data.Read("list.dat").startsWith("2\r\n"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), secret);
        QVERIFY(outsideList.open(QIODevice::ReadOnly));
        QCOMPARE(outsideList.readAll(), QByteArray("1\r\n1.dat\r\n"));
        // No message ever reveals the outside file's text.
        for (const auto& shown : messages.shown)
            QVERIFY(!shown.text.contains(QStringLiteral("tajne")));
    }

    // The file goes first: a list that cannot be rewritten names a file that is gone, which the next start
    // drops, so a deleted task never comes back and none is lost.
    void aDeletionStaysDoneWhenTheListCannotBeRewritten()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        {
            TTaskList list;
            list.OpenStore(TestKinds());
            list.AddTask(testTag, std::make_unique<TTestTask>("", "", "pierwsze"));
            list.AddTask(testTag, std::make_unique<TTestTask>("", "", "drugie"));
            const QByteArray listed = data.Read("list.dat");
            // While this limit is active, list.dat cannot be rewritten, as the unchanged list and
            // the save message show.
            TFileSizeLimit limit(10);
            QVERIFY(limit.Active);
            list.RemoveTask(0);
            QCOMPARE(data.Read("list.dat"), listed);
            QCOMPARE(messages.shown.size(), 1);
            QVERIFY(messages.shown[0].text.startsWith(QStringLiteral("Błąd podczas zapisu ścieżek do zadań: ")));
        }
        // After the scope one task file remains; reopening drops the gone name without another
        // message and rewrites list.dat with count 1.
        QCOMPARE(data.TaskFiles().size(), 1);
        TTaskList list;
        list.OpenStore(TestKinds());
        QCOMPARE(list.Count(), 1);
        QCOMPARE(TestTask(list, 0).Text, QStringLiteral("drugie"));
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(data.Read("list.dat").startsWith("1\r\n"));
    }

    void vanishedFolderIsMadeAnewWithEveryTask_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("rewrite") << "rewrite" << QStringList {"zmienione", "drugie"};
        QTest::newRow("add") << "add" << QStringList {"pierwsze", "drugie", "trzecie"};
        QTest::newRow("delete") << "delete" << QStringList {"drugie"};
    }
    void vanishedFolderIsMadeAnewWithEveryTask()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, stored);
        TStoreFixture data;
        TRecordingMessages messages;
        TTaskList list;
        list.OpenStore(TestKinds());
        const std::unique_ptr<TSingleInstance> lock = CreateSingleInstance();
        QVERIFY(lock->Claim(DataDir()));
        // With the lock, the serializer can claim a folder it has to make anew.
        list.Serializer()->DataFolderLock = lock.get();
        list.AddTask(testTag, std::make_unique<TTestTask>("", "", "pierwsze"));
        list.AddTask(testTag, std::make_unique<TTestTask>("", "", "drugie"));
        // The whole data folder disappears under the open list.
        QVERIFY(QDir(DataDir()).removeRecursively());

        // Any of the three changes recreates the folder and writes every task still in the list,
        // not just the changed one, so the reload finds all remaining rows.
        if (change == "rewrite") {
            TestTask(list, 0).Text = "zmienione";
            list.SaveTask(list.Task(0));
        } else if (change == "add") {
            list.AddTask(testTag, std::make_unique<TTestTask>("", "", "trzecie"));
        } else {
            list.RemoveTask(0);
        }
        // The folder made anew is this copy's: no second copy gets it.
        QVERIFY(lock->Holds(DataDir()));
        QVERIFY(!CreateSingleInstance()->Claim(DataDir()));
        // The vanished folder is reported in exactly one message.
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].text.contains(QStringLiteral("zniknął")));
        QCOMPARE(messages.shown[0].caption, QStringLiteral("Stickora"));

        // A later change is written as usual, without another message.
        list.SaveTask(list.Task(0));
        QCOMPARE(messages.shown.size(), 1);
        TTaskList reloaded;
        reloaded.OpenStore(TestKinds());
        QStringList texts;
        for (int row = 0; row < reloaded.Count(); ++row)
            texts.append(TestTask(reloaded, row).Text);
        QCOMPARE(texts, stored);
        QCOMPARE(data.TaskFiles().size(), stored.size());
    }

    void leftoversOfInterruptedSavesGoAtStart()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        // Leftovers are a dot, a store file name, the shown suffix and six letters or digits;
        // these four are removed at start.
        const QStringList ours {".7.dat.stickora-AbCdEf", ".list.dat.stickora-x1Y2z3", ".kolory.dat.stickora-QwErTy",
                                ".100000.dat.stickora-ZZZZZZ"};
        // The user's copies, whatever they look like, and a leftover from long before this start.
        const QStringList others {"list.dat.backup",
                                  "11.dat.kopia1",
                                  "kolory.dat.stare1",
                                  "7.dat.AbCdEf",
                                  ".notatki.txt.stickora-AbCdEf",
                                  ".7.dat.stickora-AbCdEfG",
                                  ".7.dat.stickora-AbC",
                                  ".100001.dat.stickora-AbCdEf",
                                  ".7.dat.stickora-Ab_dEf",
                                  "7.dat.stickora-AbCdEf",
                                  ".7.dat.stickora-OldOne"};
        for (const QString& name : ours + others)
            data.Write(name, "x");
        // Backdating by 13 hours is what keeps this otherwise matching name.
        QFile old(DataDir() + ".7.dat.stickora-OldOne");
        QVERIFY(old.open(QIODevice::ReadWrite));
        QVERIFY(old.setFileTime(QDateTime::currentDateTime().addSecs(-13 * 3600), QFileDevice::FileModificationTime));
        old.close();
        // A folder, or a link to one, with a leftover's name is no leftover.
        QVERIFY(QDir().mkpath(DataDir() + ".8.dat.stickora-AbCdEf/inside"));
        QVERIFY(QFile::link(DataDir() + ".8.dat.stickora-AbCdEf", DataDir() + ".9.dat.stickora-AbCdEf"));
        TTaskList list;
        list.OpenStore(TestKinds());
        for (const QString& name : ours)
            QVERIFY2(!data.Exists(name), qPrintable(name));
        for (const QString& name : others + QStringList {".8.dat.stickora-AbCdEf", ".9.dat.stickora-AbCdEf"})
            QVERIFY2(data.Exists(name), qPrintable(name));
        QVERIFY(QFileInfo(DataDir() + ".9.dat.stickora-AbCdEf").isSymLink());
        // The store's saves leave nothing else behind.
        list.AddTask(testTag, std::make_unique<TTestTask>("", "", "nowe"));
        // After a save only the others, the new task file and list.dat are left among files,
        // hidden ones included, so saves leave no temporary file.
        QCOMPARE(QDir(DataDir()).entryList(QDir::Files | QDir::Hidden).size(), others.size() + 2);
    }

    void unreadableTasksAddNoRowAndKeepLaterRowsOnTheirOwnFiles()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        data.Write("1.dat", "Nieznany typ\r\nx\r\n");
        data.Write("2.dat", TaskFile("\r\n\r\nBROKEN"));
        data.Write("3.dat", TaskFile("\r\n\r\ntrzy"));
        data.Write("list.dat", "3\r\n1.dat\r\n2.dat\r\n3.dat\r\n");
        TTaskList list;
        list.OpenStore(TestKinds());
        QCOMPARE(list.Count(), 1);
        QCOMPARE(messages.shown.size(), 1);
        // The two unreadable files share one message, each on its own "\r" line, ending in a blank
        // line.
        QVERIFY(messages.shown[0].text.startsWith(QStringLiteral("Błąd podczas odczytu zadań (2):\r1.dat: nieznany typ "
                                                                 "zadania \u201ENieznany typ\u201D\r2.dat: uszkodzone "
                                                                 "zadanie\r\r")));

        TestTask(list, 0).Text = "zmienione";
        list.SaveTask(list.Task(0));
        // The loaded task saves to 3.dat, its own file, not the first listed name; list.dat then
        // puts it before the unloaded 1.dat and 2.dat, whose files are untouched.
        QCOMPARE(data.Read("3.dat"), TaskFile("\r\n\r\nzmienione\r\n"));
        QCOMPARE(data.Read("list.dat"), QByteArray("3\r\n3.dat\r\n1.dat\r\n2.dat\r\n"));
        QCOMPARE(data.Read("1.dat"), QByteArray("Nieznany typ\r\nx\r\n"));
        QCOMPARE(data.Read("2.dat"), TaskFile("\r\n\r\nBROKEN"));
    }

    void listEntriesAreOnlyNamesInTheDataFolder()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        const QString outside = data.home.filePath("x.dat");
        {
            QFile file(outside);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(TaskFile("\r\n\r\nobcy"));
        }
        QDir().mkpath(DataDir() + "sub");
        data.Write("sub/5.dat", TaskFile("\r\n\r\npodfolder"));
        data.Write("9.dat", TaskFile("\r\n\r\ndobry"));
        // Nine names against a count of 9: seven are refused as no task file name in the data
        // folder (parent path, absolute path, subfolder, wrong extension, zero, past the limit,
        // leading zero) and the second 9.dat is a duplicate, so eight problems and one row.
        data.Write("list.dat",
                   "9\r\n../x.dat\r\n" + outside.toUtf8()
                       + "\r\nsub/5.dat\r\n9.txt\r\n0.dat\r\n100001.dat\r\n"
                         "09.dat\r\n9.dat\r\n9.dat\r\n");
        TTaskList list;
        list.OpenStore(TestKinds());
        QCOMPARE(list.Count(), 1);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(
            messages.shown[0].text.startsWith(QStringLiteral("Błąd podczas odczytu zadań (8, poniżej pierwsze 5):")));
        // Removing the only row deletes 9.dat and list.dat: refused names are not kept on the
        // list, and the files they pointed at are left alone.
        list.RemoveTask(0);
        QVERIFY(QFile::exists(outside));
        QVERIFY(data.Exists("sub/5.dat"));
        QVERIFY(!data.Exists("9.dat"));
        QVERIFY(!data.Exists("list.dat"));
    }

    void failedWritesKeepOldFilesAndListNoStrayEntry()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TTaskList list;
        list.OpenStore(TestKinds());
        list.AddTask(testTag, std::make_unique<TTestTask>("", "", "krótki"));
        const QString file = data.TaskFiles().value(0);
        const QByteArray stored = data.Read(file);
        const QByteArray listed = data.Read("list.dat");

        {
            // Under a 40-byte limit both the 500-character rewrite and the new 500-character task
            // fail to write.
            TFileSizeLimit limit(40);
            QVERIFY(limit.Active);
            TestTask(list, 0).Text = QString(500, QLatin1Char('x'));
            list.SaveTask(list.Task(0));
            list.AddTask(testTag, std::make_unique<TTestTask>("", "", QString(500, QLatin1Char('y'))));
        }

        QCOMPARE(messages.shown.size(), 2);
        QVERIFY(messages.shown[0].text.startsWith(QStringLiteral("Błąd podczas zapisu zmian w zadaniu: ")));
        QVERIFY(messages.shown[1].text.startsWith(QStringLiteral("Błąd podczas zapisu zadania do pliku: ")));
        // The failed rewrite keeps the old bytes; the failed add keeps its row but gets no file
        // and no list entry.
        QCOMPARE(data.Read(file), stored);
        QCOMPARE(data.Read("list.dat"), listed);
        QCOMPARE(data.TaskFiles(), QStringList {file});
        QCOMPARE(list.Count(), 2);

        // Once writing works again, the task that has no file yet gets one at its next save.
        list.SaveTask(list.Task(1));
        QCOMPARE(data.TaskFiles().size(), 2);
        // The new file is listed after the existing one.
        QVERIFY(data.Read("list.dat").startsWith("2\r\n" + file.toUtf8() + "\r\n"));
    }

    void whenEveryNameIsTakenNothingIsHalfMade()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TTaskList list;
        list.OpenStore(TestKinds());
        TSerializer& store = *list.Serializer();
        // Listed names that did not load take their names as much as the tasks' files do.
        for (int n = 1; n <= 100000; ++n)
            store.Unloaded.append(QString::number(n) + ".dat");
        // Index 4710 holds "4711.dat", so it is the only free name among the 100000.
        store.Unloaded.removeAt(4710); // 4711.dat is the only free name
        // AppendRow adds a row without a file; AddTaskFile then gives it the one free name.
        list.AppendRow(testTag, std::make_unique<TTestTask>("", "", "ostatnie"));
        store.AddTaskFile(*list.Task(0));
        QVERIFY(data.Exists("4711.dat"));
        QVERIFY(messages.shown.isEmpty());

        const auto listedBefore = data.Read("list.dat");
        // A second AddTaskFile for the same task finds no free name, since 4711.dat is now its
        // own; it reports the names as taken and changes neither list.dat nor the files.
        store.AddTaskFile(*list.Task(0));
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].text.startsWith(QStringLiteral("Błąd podczas zapisu zadania do pliku: ")));
        QVERIFY(messages.shown[0].text.contains(QStringLiteral("zajęt")));
        QCOMPARE(data.Read("list.dat"), listedBefore);
        QCOMPARE(data.TaskFiles(), QStringList {"4711.dat"});
    }

    void whatIsTooLargeToReadIsNotWritten()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        const QString header = testTag + "\r\n\r\n\r\n";
        // fits leaves room for the header and the final CRLF, so the file comes to exactly
        // MaxTaskFileBytes.
        const int fits = int(MaxTaskFileBytes) - int(header.toUtf8().size()) - 2;
        {
            TTaskList list;
            list.OpenStore(TestKinds());
            list.AddTask(testTag, std::make_unique<TTestTask>("", "", QString(fits, QLatin1Char('a'))));
            QVERIFY(messages.shown.isEmpty());
            QCOMPARE(data.Read(data.TaskFiles().value(0)).size(), MaxTaskFileBytes);
            // As large, with one character that takes two bytes.
            TestTask(list, 0).Text = QString(fits - 2, QLatin1Char('a')) + QStringLiteral("ż");
            list.SaveTask(list.Task(0));
            QVERIFY(messages.shown.isEmpty());
            // Two more two-byte letters add 4 bytes: 1048576 + 4 = 1048580, over the limit, so the
            // save is refused and the old file stays.
            TestTask(list, 0).Text += QStringLiteral("ąę");
            list.SaveTask(list.Task(0));
            QCOMPARE(messages.shown.size(), 1);
            QCOMPARE(messages.shown[0].text,
                     QStringLiteral("Błąd podczas zapisu zmian w zadaniu: zadanie jest za duże: plik ma 1,00 MiB "
                                    "(1048580 bajtów), a może mieć najwyżej 1,00 MiB (1048576 "
                                    "bajtów). Skróć jego tekst; do tego czasu w pliku zostaje jego poprzednia wersja"));
        }
        TTaskList reloaded;
        reloaded.OpenStore(TestKinds());
        QCOMPARE(reloaded.Count(), 1);
        // The reload shows the version ending in "aż", the last one that fit, with no load
        // message.
        QVERIFY(TestTask(reloaded, 0).Text.endsWith(QStringLiteral("aż")));
        QCOMPARE(messages.shown.size(), 1);
    }

    void aFolderThisCopyDoesNotHoldIsNotWritten_data()
    {
        QTest::addColumn<bool>("renamed"); // else deleted, then made and held by a second copy
        QTest::newRow("renamed, a new one in its place") << true;
        QTest::newRow("deleted, a second copy on the new one") << false;
    }
    void aFolderThisCopyDoesNotHoldIsNotWritten()
    {
        QFETCH(bool, renamed);
        TStoreFixture data;
        TRecordingMessages messages;
        data.WriteTasks({{"1.dat", TaskFile("\r\n\r\njeden")}});
        TTaskList list;
        list.OpenStore(TestKinds());
        const std::unique_ptr<TSingleInstance> lock = CreateSingleInstance();
        QVERIFY(lock->Claim(DataDir()));
        list.Serializer()->DataFolderLock = lock.get();
        QVERIFY(lock->Holds(DataDir()));

        // The folder is renamed away or deleted, then a new one is made and claimed by a second
        // instance, which writes its own list and 5.dat.
        const QString away = data.home.filePath("Dane-stare");
        if (renamed)
            QVERIFY(QDir().rename(DataDir(), away));
        else
            QVERIFY(QDir(DataDir()).removeRecursively());
        QVERIFY(QDir().mkpath(DataDir()));
        const std::unique_ptr<TSingleInstance> second = CreateSingleInstance();
        QVERIFY(second->Claim(DataDir()));
        data.Write("list.dat", "1\r\n5.dat\r\n");
        data.Write("5.dat", TaskFile("\r\n\r\ndrugiej kopii"));

        // The first lock no longer holds the path, since the folder there is not the one it
        // claimed.
        QVERIFY(!lock->Holds(DataDir()));
        // Add, save and discard are all refused: the second instance's files stay, no bin folder
        // is made, and one message says changes will not be saved.
        list.AddTask(testTag, std::make_unique<TTestTask>("", "", "nowe"));
        TestTask(list, 0).Text = "zmienione";
        list.SaveTask(list.Task(0));
        Discard(list, 0);
        QCOMPARE(data.Read("list.dat"), QByteArray("1\r\n5.dat\r\n"));
        QCOMPARE(data.TaskFiles(), QStringList {"5.dat"});
        QVERIFY(!QFileInfo::exists(DataDir() + "kosz"));
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].text.contains(QStringLiteral("Zmiany nie będą zapisywane")));
        // The renamed folder's 1.dat keeps its size, so nothing was written into the old folder
        // either.
        if (renamed)
            QCOMPARE(QFile(away + "/1.dat").size(), TaskFile("\r\n\r\njeden").size());
    }
};

QTEST_GUILESS_MAIN(TestSerializer)
#include "test_serializer.moc"
