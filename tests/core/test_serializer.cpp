#include "FileSizeLimitU.h"
#include "StoreFixtureU.h"
#include "TestKindU.h"
#include "system/testing/RecordingMessagesU.h"
#include "tasks/SerializerU.h"
#include "tasks/TaskListU.h"

#include <QTest>

namespace {
QByteArray TaskFile(const QByteArray& payload)
{
    return testTag.toUtf8() + "\r\n" + payload;
}

TTestTask& TestTask(const TTaskList& list, int index)
{
    return static_cast<TTestTask&>(*list.Task(index));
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

        list.AddTask(testTag, std::make_unique<TTestTask>("01.01.2027", "08:00", QStringLiteral("Zażółć\r\ngęślą")));
        const QStringList files = data.TaskFiles();
        QCOMPARE(files.size(), 1);
        QCOMPARE(data.Read("list.dat"), ("1\r\n" + files[0] + "\r\n").toUtf8());
        QCOMPARE(data.Read(files[0]), TaskFile(QStringLiteral("01.01.2027\r\n08:00\r\nZażółć\r\ngęślą\r\n").toUtf8()));

        TestTask(list, 0).Text = "nowa";
        list.SaveTask(list.Task(0));
        QCOMPARE(data.Read(files[0]), TaskFile("01.01.2027\r\n08:00\r\nnowa\r\n"));

        list.AddTask(testTag, std::make_unique<TTestTask>("", "", "druga"));
        QCOMPARE(data.TaskFiles().size(), 2);
        list.RemoveTask(0);
        QCOMPARE(data.TaskFiles().size(), 1);
        QVERIFY(!data.Exists(files[0]));
        QCOMPARE(data.Read("list.dat"), ("1\r\n" + data.TaskFiles()[0] + "\r\n").toUtf8());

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
        QCOMPARE(TestTask(list, 1).Text, QStringLiteral("trzy\r\nwiersze\r\n"));
        QCOMPARE(TestTask(list, 2).Text, QString());
        QCOMPARE(list.data(list.index(1, TTaskList::InfoColumn), Qt::DisplayRole).toString(),
                 QStringLiteral("trzy wiersze "));
        QVERIFY(messages.shown.isEmpty());
    }

    void readsFilesAsTheyComeFromOtherSystems_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("no final line end") << TaskFile("a\r\nb\r\nc") << "c";
        QTest::newRow("LF line ends") << TaskFile("a\nb\nc\nd\n") << "c\r\nd";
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
        data.Write("7.dat", testTag.toUtf8() + "\r\n");
        QString seen;
        TTaskList list;
        list.OpenStore({{testTag, [&seen](const QString& text) {
                             seen = text;
                             return std::make_unique<TTestTask>("", "", "");
                         }}});
        QCOMPARE(seen, testTag + "\r\n");
    }

    void listCountDecidesHowManyEntriesAreRead()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        data.Write("1.dat", TaskFile("\r\n\r\njeden"));
        data.Write("2.dat", TaskFile("\r\n\r\ndwa"));
        data.Write("list.dat", "1\r\n2.dat\r\n1.dat\r\n");
        TTaskList list;
        list.OpenStore(TestKinds());
        QCOMPARE(list.Count(), 1);
        QCOMPARE(TestTask(list, 0).Text, QStringLiteral("dwa"));
        QVERIFY(messages.shown.isEmpty());
    }

    void damagedListIsReportedInOneMessage_data()
    {
        QTest::addColumn<QByteArray>("listed");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<QStringList>("named");
        QTest::addColumn<QString>("heading");
        auto missing = [](int count) {
            QByteArray names;
            for (int n = 1; n <= count; ++n)
                names += QByteArray::number(1000 + n) + ".dat\r\n";
            return names;
        };
        QTest::newRow("largest count, two names")
            << QByteArray("2147483647\r\n1.dat\r\n2.dat\r\n") << 2
            << QStringList{"list.dat: liczba zadań (2147483647) jest większa niż liczba nazw (2)"}
            << "Błąd podczas odczytu zadania: ";
        QTest::newRow("ten thousand missing files")
            << "10001\r\n1.dat\r\n" + missing(10000) << 1
            << QStringList{"1001.dat: ", "1002.dat: ", "1003.dat: ", "1004.dat: ", "1005.dat: "}
            << "Błąd podczas odczytu zadań (10000, poniżej pierwsze 5):\r";
        QTest::newRow("a count too large, a refused name and a missing file")
            << QByteArray("5\r\n../1.dat\r\n2.dat\r\n7.dat\r\n") << 1
            << QStringList{"list.dat: liczba zadań (5) jest większa niż liczba nazw (3)",
                           "\u201E../1.dat\u201D: to nie jest nazwa pliku zadania", "7.dat: "}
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
        data.Write("1.dat", TaskFile("\r\n\r\njeden"));
        data.Write("2.dat", TaskFile("\r\n\r\ndwa"));
        data.Write("list.dat", listed);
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
        QVERIFY(text.size() < 1000);
    }

    void everyLoadMessageNamesItsFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("description");
        QTest::newRow("missing") << QByteArray() << "No such file or directory";
        QTest::newRow("unknown kind") << QByteArray("Nieznany typ\r\nx\r\n") << "nieznany typ zadania \u201ENieznany typ\u201D";
        QTest::newRow("damaged") << TaskFile("\r\n\r\nBROKEN") << "uszkodzone zadanie";
    }
    void everyLoadMessageNamesItsFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, description);
        TStoreFixture data;
        TRecordingMessages messages;
        if (!file.isEmpty())
            data.Write("4711.dat", file);
        data.Write("list.dat", "1\r\n4711.dat\r\n");
        TTaskList list;
        list.OpenStore(TestKinds());
        QCOMPARE(list.Count(), 0);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, "Błąd podczas odczytu zadania: 4711.dat: " + description);
    }

    void oversizedTaskFileIsReportedOnceAndKept()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        const QByteArray large = TaskFile("\r\n\r\n" + QByteArray(2 << 20, 'x'));
        data.Write("1.dat", large);
        data.Write("2.dat", TaskFile("\r\n\r\ndwa"));
        data.Write("list.dat", "2\r\n1.dat\r\n2.dat\r\n");
        TTaskList list;
        list.OpenStore(TestKinds());
        QCOMPARE(list.Count(), 1);
        QCOMPARE(TestTask(list, 0).Text, QStringLiteral("dwa"));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, QStringLiteral("Błąd podczas odczytu zadania: 1.dat: plik ma 2,00 MiB, a może "
                                                       "mieć najwyżej 1,00 MiB"));
        QCOMPARE(data.Read("1.dat"), large);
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
        QVERIFY(QFile::link(outside, DataDir() + "1.dat"));
        QVERIFY(QFile::link(data.home.filePath("list.txt"), DataDir() + "list.dat"));

        TTaskList list;
        list.OpenStore(TestKinds());
        QCOMPARE(list.Count(), 0);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text,
                 QStringLiteral("Błąd podczas ładowania ścieżek do zadań: list.dat: to nie jest zwykły plik"));

        // A link that a list names is refused like a damaged file.
        QVERIFY(QFile::remove(DataDir() + "list.dat"));
        data.Write("list.dat", "1\r\n1.dat\r\n");
        TTaskList second;
        second.OpenStore(TestKinds());
        QCOMPARE(second.Count(), 0);
        QCOMPARE(messages.shown.last().text, QStringLiteral("Błąd podczas odczytu zadania: 1.dat: to nie jest zwykły plik"));

        // The list put back in place of a link is a file of its own.
        QVERIFY(QFile::remove(DataDir() + "list.dat"));
        QVERIFY(QFile::link(data.home.filePath("list.txt"), DataDir() + "list.dat"));
        second.AddTask(testTag, std::make_unique<TTestTask>("", "", "nowe"));
        QVERIFY(!QFileInfo(DataDir() + "list.dat").isSymLink());
        QVERIFY(data.Read("list.dat").startsWith("1\r\n"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), secret);
        QVERIFY(outsideList.open(QIODevice::ReadOnly));
        QCOMPARE(outsideList.readAll(), QByteArray("1\r\n1.dat\r\n"));
        for (const auto& shown : messages.shown)
            QVERIFY(!shown.text.contains(QStringLiteral("tajne")));
    }

    void listIsRewrittenBeforeTheFileGoes()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        {
            TTaskList list;
            list.OpenStore(TestKinds());
            list.AddTask(testTag, std::make_unique<TTestTask>("", "", "pierwsze"));
            list.AddTask(testTag, std::make_unique<TTestTask>("", "", "drugie"));
            const QByteArray listed = data.Read("list.dat");
            // The list cannot be rewritten, so it still names the file: the file must stay.
            TFileSizeLimit limit(10);
            QVERIFY(limit.Active);
            list.RemoveTask(0);
            QCOMPARE(data.Read("list.dat"), listed);
            QCOMPARE(messages.shown.size(), 1);
            QVERIFY(messages.shown[0].text.startsWith(QStringLiteral("Błąd podczas zapisu ścieżek do zadań: ")));
        }
        QCOMPARE(data.TaskFiles().size(), 2);
        TTaskList list;
        list.OpenStore(TestKinds());
        QCOMPARE(list.Count(), 2);
        QCOMPARE(messages.shown.size(), 1);
    }

    void vanishedFolderIsMadeAnewWithEveryTask_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("rewrite") << "rewrite" << QStringList{"zmienione", "drugie"};
        QTest::newRow("add") << "add" << QStringList{"pierwsze", "drugie", "trzecie"};
        QTest::newRow("delete") << "delete" << QStringList{"drugie"};
    }
    void vanishedFolderIsMadeAnewWithEveryTask()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, stored);
        TStoreFixture data;
        TRecordingMessages messages;
        TTaskList list;
        list.OpenStore(TestKinds());
        int recreated = 0;
        list.Serializer()->DataFolderRecreated = [&] { ++recreated; };
        list.AddTask(testTag, std::make_unique<TTestTask>("", "", "pierwsze"));
        list.AddTask(testTag, std::make_unique<TTestTask>("", "", "drugie"));
        QVERIFY(QDir(DataDir()).removeRecursively());

        if (change == "rewrite") {
            TestTask(list, 0).Text = "zmienione";
            list.SaveTask(list.Task(0));
        } else if (change == "add") {
            list.AddTask(testTag, std::make_unique<TTestTask>("", "", "trzecie"));
        } else {
            list.RemoveTask(0);
        }
        QCOMPARE(recreated, 1);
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
        const QStringList ours{"7.dat.AbCdEf", "list.dat.x1Y2z3", "kolory.dat.QwErTy", "100000.dat.ZZZZZZ"};
        const QStringList others{"notatki.txt.AbCdEf", "7.dat.AbCdEfG", "7.dat.AbC", "100001.dat.AbCdEf", "7.dat"};
        for (const QString& name : ours + others)
            data.Write(name, "x");
        // A folder, or a link to one, with a leftover's name is no leftover.
        QVERIFY(QDir().mkpath(DataDir() + "8.dat.AbCdEf/inside"));
        QVERIFY(QFile::link(DataDir() + "8.dat.AbCdEf", DataDir() + "9.dat.AbCdEf"));
        TTaskList list;
        list.OpenStore(TestKinds());
        for (const QString& name : ours)
            QVERIFY2(!data.Exists(name), qPrintable(name));
        for (const QString& name : others + QStringList{"8.dat.AbCdEf", "9.dat.AbCdEf"})
            QVERIFY2(data.Exists(name), qPrintable(name));
        QVERIFY(QFileInfo(DataDir() + "9.dat.AbCdEf").isSymLink());
    }

    void listThatIsNotANumberLoadsNothingAndTouchesNoFile()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        data.Write("1.dat", TaskFile("\r\n\r\njeden"));
        data.Write("list.dat", "x\r\n1.dat\r\n");
        TTaskList list;
        list.OpenStore(TestKinds());
        QCOMPARE(list.Count(), 0);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].text.startsWith(QStringLiteral("Błąd podczas ładowania ścieżek do zadań: ")));
        QCOMPARE(messages.shown[0].caption, QStringLiteral("Błąd"));
        QCOMPARE(messages.shown[0].icon, TMsgIcon::Warning);
        QVERIFY(data.Exists("1.dat"));
        QCOMPARE(data.Read("list.dat"), QByteArray("x\r\n1.dat\r\n"));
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
        QCOMPARE(messages.shown[0].text, QStringLiteral("Błąd podczas odczytu zadań (2):\r1.dat: nieznany typ zadania "
                                                       "\u201ENieznany typ\u201D\r2.dat: uszkodzone zadanie"));

        TestTask(list, 0).Text = "zmienione";
        list.SaveTask(list.Task(0));
        QCOMPARE(data.Read("3.dat"), TaskFile("\r\n\r\nzmienione\r\n"));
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
        data.Write("list.dat", "9\r\n../x.dat\r\n" + outside.toUtf8() + "\r\nsub/5.dat\r\n9.txt\r\n0.dat\r\n100001.dat\r\n"
                                "09.dat\r\n9.dat\r\n9.dat\r\n");
        TTaskList list;
        list.OpenStore(TestKinds());
        QCOMPARE(list.Count(), 1);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].text.startsWith(QStringLiteral("Błąd podczas odczytu zadań (8, poniżej pierwsze 5):")));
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
            TFileSizeLimit limit(40);
            QVERIFY(limit.Active);
            TestTask(list, 0).Text = QString(500, QLatin1Char('x'));
            list.SaveTask(list.Task(0));
            list.AddTask(testTag, std::make_unique<TTestTask>("", "", QString(500, QLatin1Char('y'))));
        }

        QCOMPARE(messages.shown.size(), 2);
        QVERIFY(messages.shown[0].text.startsWith(QStringLiteral("Błąd podczas zapisu zmian w zadaniu: ")));
        QVERIFY(messages.shown[1].text.startsWith(QStringLiteral("Błąd podczas zapisu zadania do pliku: ")));
        QCOMPARE(data.Read(file), stored);
        QCOMPARE(data.Read("list.dat"), listed);
        QCOMPARE(data.TaskFiles(), QStringList{file});
        QCOMPARE(list.Count(), 2);

        // Once writing works again, the task that has no file yet gets one at its next save.
        list.SaveTask(list.Task(1));
        QCOMPARE(data.TaskFiles().size(), 2);
        QVERIFY(data.Read("list.dat").startsWith("2\r\n" + file.toUtf8() + "\r\n"));
    }

    void whenEveryNameIsTakenNothingIsHalfMade()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TTaskList list;
        list.OpenStore(TestKinds());
        TSerializer& store = *list.Serializer();
        for (int n = 1; n <= 100000; ++n)
            store.Paths.append(DataDir() + QString::number(n) + ".dat");
        store.Paths.removeAt(4710); // 4711.dat is the only free name
        list.AppendRow(testTag, std::make_unique<TTestTask>("", "", "ostatnie"));
        store.AddTaskFile(*list.Task(0));
        QVERIFY(data.Exists("4711.dat"));
        QVERIFY(messages.shown.isEmpty());

        const auto listedBefore = data.Read("list.dat");
        store.AddTaskFile(*list.Task(0));
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].text.startsWith(QStringLiteral("Błąd podczas zapisu zadania do pliku: ")));
        QVERIFY(messages.shown[0].text.contains(QStringLiteral("zajęt")));
        QCOMPARE(data.Read("list.dat"), listedBefore);
        QCOMPARE(data.TaskFiles(), QStringList{"4711.dat"});
    }
};

QTEST_GUILESS_MAIN(TestSerializer)
#include "test_serializer.moc"
