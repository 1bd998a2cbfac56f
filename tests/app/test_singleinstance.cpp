/*
 * Checks that a claim on a data folder lets one running copy use that folder: a second Claim on
 * the same folder fails whatever path, symbolic link or runtime folder reaches it, while another
 * folder stays free. A claim ends when its object is destroyed or its process dies, even by
 * SIGKILL. It belongs to the folder itself, not to files in it or to its path, so renaming,
 * replacing or making the folder anew changes what Holds and Claim report. Each test works in its
 * own QTemporaryDir and gets its objects from CreateSingleInstance.
 */
#include "system/SingleInstanceU.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void oneCopyPerFolderWhateverPathReachesIt_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("runtime");
        QTest::newRow("the same path") << "Dane" << QByteArray("first");
        QTest::newRow("with a trailing slash") << "Dane/" << QByteArray("first");
        QTest::newRow("through a link") << "link" << QByteArray("first");
        QTest::newRow("through a link, another runtime folder") << "link" << QByteArray("second");
        QTest::newRow("without a runtime folder") << "Dane" << QByteArray();
        QTest::newRow("with dot segments") << "Dane/../Dane" << QByteArray("second");
    }
    void oneCopyPerFolderWhateverPathReachesIt()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, runtime);
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkpath("Dane/../first/../second"));
        QVERIFY(QFile::link(home.filePath("Dane"), home.filePath("link")));
        // The first claim is made with the runtime folder at first; the rows then change or unset
        // it, so the second claim must see the first without looking in the same runtime folder.
        qputenv("XDG_RUNTIME_DIR", home.filePath("first").toUtf8());
        const std::unique_ptr<TSingleInstance> running = CreateSingleInstance();
        QVERIFY(running->Claim(home.filePath("Dane")));

        if (runtime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", home.filePath(QString::fromUtf8(runtime)).toUtf8());
        // Each row's path reaches the same folder as the first claim, so this claim must fail.
        QVERIFY(!CreateSingleInstance()->Claim(home.filePath(path)));
        // Another folder is free, and the claim writes nothing.
        QVERIFY(CreateSingleInstance()->Claim(home.filePath("second")));
        // Hidden and system entries are counted as well, so even a hidden lock file in the folder
        // would fail this check.
        QVERIFY(
            QDir(home.filePath("Dane")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
        // Unset so the later tests do not inherit this test's runtime folder.
        qunsetenv("XDG_RUNTIME_DIR");
    }

    void endedOrDeadCopyLeavesTheFolderFree()
    {
        QTemporaryDir home;
        {
            const std::unique_ptr<TSingleInstance> ended = CreateSingleInstance();
            QVERIFY(ended->Claim(home.path()));
        }
        // The object above was destroyed at the end of its block, which ended its claim.
        QVERIFY(CreateSingleInstance()->Claim(home.path()));

        // The pipe makes the parent wait until the child has claimed the folder, so the parent's
        // failing claim cannot run first.
        int ready[2];
        QCOMPARE(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            // Holds the folder until killed, without any clean-up, as a copy that crashes would.
            const bool claimed = CreateSingleInstance().release()->Claim(home.path());
            const char answer = claimed ? '1' : '0';
            (void)!write(ready[1], &answer, 1);
            // pause blocks until a signal comes; SIGKILL ends the child there, without any
            // clean-up.
            pause();
            _exit(0);
        }
        close(ready[1]);
        char answer = 0;
        QCOMPARE(read(ready[0], &answer, 1), 1);
        close(ready[0]);
        QCOMPARE(answer, '1');
        // While the child lives, its claim holds the folder against another process.
        QVERIFY(!CreateSingleInstance()->Claim(home.path()));
        kill(child, SIGKILL);
        // Reaping the child makes sure the process is gone before the folder is claimed again.
        QCOMPARE(waitpid(child, nullptr, 0), child);
        QVERIFY(CreateSingleInstance()->Claim(home.path()));
    }

    // The lock is the folder's own: no file in it can be deleted, renamed or planted to break it or to make
    // the program write elsewhere.
    void filesInTheFolderNeitherBreakTheClaimNorLeadOutOfIt()
    {
        QTemporaryDir home;
        const QString folder = home.filePath("Dane");
        QVERIFY(QDir().mkpath(folder));
        // A link named stickora.lock points to a path that does not exist; the claim must neither
        // follow it nor create that path.
        QVERIFY(QFile::link(home.filePath("gdzie-indziej"), folder + "/stickora.lock"));
        const std::unique_ptr<TSingleInstance> running = CreateSingleInstance();
        QVERIFY(running->Claim(folder));
        QVERIFY(!QFileInfo::exists(home.filePath("gdzie-indziej")));
        // Removing every entry in the folder, including anything the claim may have made there,
        // must leave the claim in force.
        for (const QString& name :
             QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            QVERIFY(QFile::remove(folder + "/" + name));
        QVERIFY(!CreateSingleInstance()->Claim(folder));
        QVERIFY(running->Holds(folder));
    }

    void aFolderRenamedOrReplacedIsNoLongerHeld()
    {
        QTemporaryDir home;
        const QString folder = home.filePath("Dane");
        QVERIFY(QDir().mkpath(folder));
        const std::unique_ptr<TSingleInstance> running = CreateSingleInstance();
        QVERIFY(running->Claim(folder));
        // After a rename the claim follows the folder to its new name and no longer counts for the
        // old path.
        QVERIFY(QDir().rename(folder, home.filePath("stare")));
        QVERIFY(!running->Holds(folder));
        QVERIFY(running->Holds(home.filePath("stare")));
        // A new folder at the old path is not held by the old claim, so a second copy can claim
        // it.
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!running->Holds(folder));
        const std::unique_ptr<TSingleInstance> second = CreateSingleInstance();
        QVERIFY(second->Claim(folder));
        // Losing the claim on the new folder to the second copy leaves nothing held.
        QVERIFY(!running->Claim(folder));
        QVERIFY(!running->Holds(folder));
    }

    void claimFollowsAFolderMadeAnew()
    {
        QTemporaryDir home;
        const QString folder = home.filePath("Dane");
        QVERIFY(QDir().mkpath(folder));
        const std::unique_ptr<TSingleInstance> running = CreateSingleInstance();
        QVERIFY(running->Claim(folder));
        // The folder is deleted and made again; claiming it anew succeeds, and the new claim then
        // keeps other copies out.
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(running->Claim(folder));
        QVERIFY(!CreateSingleInstance()->Claim(folder));
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
