/*
 * Tests the stored-text helpers. They decode file bytes as UTF-8 or Windows-1250, depending on
 * which encoding the bytes fit better. They split and join lines, read only regular files up to a
 * size, and replace files on save without writing through links or leaving temporary files behind.
 * They also recognise the hidden names that interrupted saves leave. QtTest pairs each table slot
 * ending in _data with the slot of the same name and runs it once per row. initTestCase fixes the
 * Polish locale first, so that expected error messages print numbers with a decimal comma.
 */
#include "FileSizeLimitU.h"
#include "base/ErrorU.h"
#include "tasks/StoredTextU.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestStoredText : public QObject
{
    Q_OBJECT

private slots:
    // The program's messages speak Polish, numbers included.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    // The Polish text must decode the same from its UTF-8 bytes as from its Windows-1250 bytes, so
    // the decoder has to tell the two encodings apart without being told which one it has.
    void decodesUtf8AndWindows1250()
    {
        const QString polish = QStringLiteral("Zażółć gęślą jaźń ŁĄĆĘŃÓŚŹŻ");
        QCOMPARE(DecodeStoredText(polish.toUtf8()), polish);
        // The same text as a Windows program of the Polish locale wrote it.
        const QByteArray cp1250("Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1 \xa3\xa5\xc6\xca\xd1\xd3\x8c\x8f\xaf");
        QCOMPARE(DecodeStoredText(cp1250), polish);
    }

    // Where well-formed UTF-8 sequences prevail, each bad byte becomes U+FFFD. Where stray bytes
    // prevail, the whole text is read as Windows-1250, even if one pair happens to be valid UTF-8.
    // A single valid letter against a single stray byte still keeps UTF-8.
    void decodingFollowsWhatTheBytesHoldMost_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8 with a stray byte")
            << QByteArray("Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 \x9c!") << QStringLiteral("Zażółć \uFFFD!");
        QTest::newRow("UTF-8 cut inside its last letter") << QByteArray("g\xc4\x99\xc5") << QStringLiteral("gę\uFFFD");
        QTest::newRow("one letter and one stray byte") << QByteArray("\xc4\x85\xff") << QStringLiteral("ą\uFFFD");
        QTest::newRow("Windows-1250 with a pair that reads as UTF-8")
            << QByteArray("P\xd3\xa3 \xbf\xf3\xb3w") << QStringLiteral("PÓŁ żółw");
        QTest::newRow("Windows-1250 without any pair") << QByteArray("\x9cl\xb9") << QStringLiteral("śl\u0105");
        QTest::newRow("plain ASCII") << QByteArray("abc") << QStringLiteral("abc");
        // A four-byte sequence is valid UTF-8 and ends up as a surrogate pair in the QString.
        QTest::newRow("four-byte letter") << QByteArray("\xf0\x9f\x98\x80") << QStringLiteral("\U0001F600");
        // An encoded surrogate counts as invalid UTF-8, so with no valid sequence left, each of
        // the three bytes is read as one Windows-1250 character.
        QTest::newRow("encoded surrogate is stray")
            << QByteArray("\xed\xa0\x80") << QStringLiteral("\u00ED\u00A0\u20AC");
    }
    void decodingFollowsWhatTheBytesHoldMost()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(DecodeStoredText(bytes), text);
    }

    // Only LF ends a line, and it takes one CR right before it. A CR not before LF stays in the
    // line, except at the very end of the text. One final line end adds no empty line, and empty
    // text gives no lines.
    void splitsLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList {"a", "b"};
        QTest::newRow("LF") << "a\nb\n" << QStringList {"a", "b"};
        QTest::newRow("no final line end") << "a\r\nb" << QStringList {"a", "b"};
        QTest::newRow("empty last line kept") << "a\r\n\r\n" << QStringList {"a", ""};
        QTest::newRow("lone CR stays in its line") << "a\rb\r\n" << QStringList {"a\rb"};
        QTest::newRow("CR LF and LF mixed") << "a\r\nb\nc\r\n" << QStringList {"a", "b", "c"};
        QTest::newRow("CR ends the last line") << "a\r\nb\r" << QStringList {"a", "b"};
        // Only the CR next to the LF is part of the line end, so the first CR stays in the line.
        QTest::newRow("two CRs before LF") << "a\r\r\n" << QStringList {"a\r"};
        QTest::newRow("line end alone") << "\r\n" << QStringList {""};
        QTest::newRow("LF alone first") << "\na\r\n" << QStringList {"", "a"};
        QTest::newRow("empty file") << "" << QStringList {};
    }
    // The joined lines are the split lines joined, also where the text is not split for them.
    void splitsLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(SplitStoredLines(text), lines);
        // For example, "a\nb\n" must join to "a\r\nb", with CR LF between lines and none at the
        // end.
        QCOMPARE(JoinedStoredLines(text), lines.join("\r\n"));
    }

    // Saving twice must leave only the second text, stored as UTF-8, and no other visible file
    // beside it.
    void savesUtf8AndReplacesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("1.dat");
        SaveStoredText(path, QStringLiteral("stare\r\n"));
        SaveStoredText(path, QStringLiteral("łódź\r\n"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QStringLiteral("łódź\r\n").toUtf8());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {"1.dat"});
    }

    void failedWriteLeavesOldFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("1.dat");
        const QByteArray old("Zadanie\r\nstara tre\xc5\x9b\xc4\x87\r\n");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        bool threw = false;
        {
            // The test needs the limit to report Active. Within this scope, 1000 characters are
            // far more than the 64 bytes allowed, so the save is expected to fail.
            TFileSizeLimit limit(64);
            QVERIFY(limit.Active);
            try {
                SaveStoredText(path, QString(1000, QLatin1Char('x')));
            } catch (const EError& error) {
                // The error must carry a message, not merely be thrown.
                threw = !error.Message().isEmpty();
            }
        }
        QVERIFY(threw);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
        // After the failed save the old bytes must be intact and no extra visible file may remain.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {"1.dat"});
    }

    // The expected messages are in Polish and depend on the locale set in initTestCase for the
    // decimal comma.
    void onlyRegularFilesOfBoundedSizeAreRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("link to a file") << "link" << "to nie jest zwykły plik";
        QTest::newRow("folder") << "folder" << "to nie jest zwykły plik";
        QTest::newRow("pipe") << "pipe" << "to nie jest zwykły plik";
        // Both in bytes as well, so that a difference of a few bytes shows.
        QTest::newRow("too large") << "large"
                                   << "plik ma 2,00 KiB (2048 bajtów), a może mieć najwyżej 1,00 KiB (1024 bajty)";
    }
    // The link points to a 2048-byte regular file, so following it would have produced the size
    // message instead. The "not a regular file" message therefore shows that the link is not
    // followed.
    void onlyRegularFilesOfBoundedSizeAreRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath("1.dat");
        const QString outside = dir.filePath("outside.txt");
        QFile file(outside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(2048, 'x'));
        file.close();
        if (kind == "link")
            QVERIFY(QFile::link(outside, path));
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else if (kind == "pipe")
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QFile::copy(outside, path));
        // thrown stays empty when nothing is thrown, so a read that wrongly succeeds fails the
        // comparison.
        QString thrown;
        try {
            // 1024 is the largest size allowed, half of the 2048 bytes written.
            ReadStoredLines(path, 1024);
        } catch (const EError& error) {
            thrown = error.Message();
        }
        QCOMPARE(thrown, message);
    }

    void saveReplacesALinkInsteadOfWritingThroughIt_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link to a file") << false;
        QTest::newRow("link to nothing") << true;
    }
    // The save must put a regular file in place of the link. It must leave the link's target
    // unchanged, and must not create the target when the link is dangling.
    void saveReplacesALinkInsteadOfWritingThroughIt()
    {
        QFETCH(bool, dangling);
        QTemporaryDir dir;
        const QString path = dir.filePath("1.dat");
        const QString outside = dir.filePath("outside.txt");
        if (!dangling) {
            QFile file(outside);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("obcy plik");
        }
        QVERIFY(QFile::link(outside, path));
        SaveStoredText(path, QStringLiteral("nowy\r\n"));
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(ReadStoredLines(path), QStringList {"nowy"});
        QFile file(outside);
        if (dangling) {
            QVERIFY(!file.exists());
        } else {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("obcy plik"));
        }
    }

    // A leftover name is a dot, the saved name, ".stickora-" and exactly six letters or digits.
    // Any other name gives an empty string.
    void leftoverNamesOfInterruptedSaves_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("saved");
        QTest::newRow("task file") << ".4711.dat.stickora-AbCdEf" << "4711.dat";
        QTest::newRow("list file") << ".list.dat.stickora-x0Y9zZ" << "list.dat";
        QTest::newRow("the file itself") << "4711.dat" << "";
        QTest::newRow("five letters") << ".4711.dat.stickora-AbCdE" << "";
        QTest::newRow("seven letters") << ".4711.dat.stickora-AbCdEfG" << "";
        QTest::newRow("not a letter") << ".4711.dat.stickora-AbC-Ef" << "";
        QTest::newRow("not hidden") << "4711.dat.stickora-AbCdEf" << "";
        QTest::newRow("a copy of the user's") << "4711.dat.kopia1" << "";
        QTest::newRow("a backup of the user's") << "list.dat.backup" << "";
    }
    void leftoverNamesOfInterruptedSaves()
    {
        QFETCH(QString, name);
        QFETCH(QString, saved);
        QCOMPARE(SavedNameOfLeftover(name), saved);
    }

    // A save leaves the file and nothing else, whether it succeeds or fails on a full disk.
    void saveLeavesNoTemporaryFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("list.dat");
        SaveStoredText(path, QStringLiteral("1\r\n"));
        {
            // A 2-byte limit makes the second save fail partway.
            TFileSizeLimit full(2);
            QVERIFY(full.Active);
            QVERIFY_THROWS_EXCEPTION(EError, SaveStoredText(path, QStringLiteral("12345\r\n")));
        }
        // Hidden is needed here because leftover names start with a dot and would otherwise not be
        // listed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"list.dat"});
        // The first save's content must still read back after the failed one.
        QCOMPARE(ReadStoredLines(path), QStringList {"1"});
    }

    void unreadableFileThrows()
    {
        // A path inside a folder that does not exist must raise EError rather than yield no lines.
        QVERIFY_THROWS_EXCEPTION(EError, ReadStoredLines(QStringLiteral("/nonexistent/folder/1.dat")));
    }
};

// The test runs without a GUI application. The moc include is needed because Q_OBJECT is declared
// in this .cpp file.
QTEST_GUILESS_MAIN(TestStoredText)
#include "test_storedtext.moc"
