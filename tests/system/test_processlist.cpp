/*
 * Tests RunningCopies and IsStillRunning against TFakeProcTree: a temporary folder laid out like
 * /proc, with an exe link, a NUL-separated cmdline, a status file and a stat file per pid, plus a
 * bin folder of small program files. Each test adds processes with a chosen parent, uid,
 * executable, argv, comm and start time. It then checks which pids RunningCopies lists for a path
 * for the user me, with ownPid left out. The last test makes the same call on the real /proc with
 * this test binary.
 */
#include "system/ProcessListU.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <unistd.h>

namespace {
// Uids. Processes of someoneElse must never be listed.
constexpr uint me = 1000, someoneElse = 1001;
// Passed as the pid to leave out; a process added under it must not appear.
constexpr qint64 ownPid = 4242;

// A /proc tree of files laid out as the kernel shows processes, and a folder of programs they run.
class TFakeProcTree
{
public:
    TFakeProcTree()
    {
        QDir(root.path()).mkpath("proc");
        QDir(root.path()).mkpath("bin");
    }

    QString Proc() const { return root.path() + "/proc"; }
    QString Program(const QString& name) const
    {
        const QString path = root.path() + "/bin/" + name;
        // A file is written only the first time, so a repeated call returns the same path. Writing
        // the name as content makes each file distinct.
        if (!QFile::exists(path)) {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(name.toUtf8());
        }
        return path;
    }

    // exe: what /proc/PID/exe points at (empty: unreadable, as for a kernel thread); argv: the command line.
    void Add(qint64 pid, qint64 parent, uint uid, const QString& exe, const QStringList& argv,
             const QString& comm = "prog", quint64 start = 100)
    {
        const QString dir = Proc() + "/" + QString::number(pid);
        QDir().mkpath(dir);
        // With an empty exe no link is made, so reading exe fails, as it does for a kernel thread.
        if (!exe.isEmpty())
            QFile::link(exe, dir + "/exe");
        // The arguments are joined by NUL with a trailing NUL, as the kernel writes them: {"sh",
        // "-c", "x"} becomes "sh\0-c\0x\0". An empty argv gives an empty file.
        Write(dir + "/cmdline", argv.isEmpty() ? QByteArray() : argv.join(QChar(0)).toUtf8() + '\0');
        Write(dir + "/status",
              QStringLiteral("Name:\t%1\nPPid:\t%2\nUid:\t%3\t%3\t%3\t%3\n")
                  .arg(comm.left(15))
                  .arg(parent)
                  .arg(uid)
                  .toUtf8());
        // pid and comm come first, then the state and the parent. The process group and session
        // reuse pid, and start fills field 22, the start time.
        Write(dir + "/stat",
              QStringLiteral("%1 (%2) S %3 %1 %1 0 -1 4194560 100 0 0 0 1 2 0 0 20 0 1 0 %4 1000 "
                             "100 18446744073709551615 1 1 0 0 0 0 0 0 0 0 0 0 17 1 0 0")
                  .arg(pid)
                  .arg(comm.left(15))
                  .arg(parent)
                  .arg(start)
                  .toUtf8());
    }

    // Pids in the order RunningCopies gives them, for uid me with ownPid left out.
    QList<qint64> Copies(const QString& path) const
    {
        QList<qint64> pids;
        for (const TProcessEntry& entry : RunningCopies(path, Proc(), me, ownPid))
            pids.append(entry.Pid);
        return pids;
    }

private:
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

    // Removed with everything in it when the tree is destroyed.
    QTemporaryDir root;
};
}

class TestProcessList : public QObject
{
    Q_OBJECT

private slots:
    void copiesAreFoundByExecutableAndArgv0()
    {
        TFakeProcTree tree;
        const QString editor = tree.Program("edytor");
        const QString otherEditor = tree.Program("edytor2");
        tree.Add(10, 1, me, editor, {editor, "a.txt"});
        tree.Add(11, 1, me, otherEditor, {"/usr/lib/edytor"}); // argv[0] carries the name
        tree.Add(12, 1, me, otherEditor, {otherEditor});
        tree.Add(13, 1, me, "", {}); // kernel thread: nothing to read
        tree.Add(14, 1, me, tree.Program("Edytor"), {"Edytor"}); // letter case differs
        tree.Add(15, 1, someoneElse, editor, {editor});
        tree.Add(ownPid, 1, me, editor, {editor});
        // 10 matches by executable, and 11 matches because argv[0] has the same file name in
        // another folder. 12 has another name, 13 has nothing to read, and 14 differs only in
        // letter case. 15 belongs to someoneElse, and ownPid is left out.
        QCOMPARE(tree.Copies(editor), (QList<qint64> {10, 11}));
    }

    void aSymlinkedPathFindsTheFileItNamesEvenUnderAnotherName()
    {
        TFakeProcTree tree;
        const QString real = tree.Program("prawdziwy-program");
        const QString link = QFileInfo(real).path() + "/skrot";
        QVERIFY(QFile::link(real, link));
        tree.Add(20, 1, me, real, {"prawdziwy-program"});
        tree.Add(21, 1, me, tree.Program("inny"), {"inny"});
        // The link resolves to real, so 20 matches even though neither its exe nor its argv[0]
        // says skrot.
        QCOMPARE(tree.Copies(link), (QList<qint64> {20}));
    }

    void namesBeyondFifteenCharactersAreMatchedWhole()
    {
        TFakeProcTree tree;
        const QString longName = tree.Program("bardzo-dluga-nazwa-programu");
        const QString sameStart = tree.Program("bardzo-dluga-nazwa-innego");
        tree.Add(30, 1, me, longName, {longName}, "bardzo-dluga-na");
        tree.Add(31, 1, me, sameStart, {sameStart}, "bardzo-dluga-na");
        QCOMPARE(tree.Copies(longName), (QList<qint64> {30}));
        // Both comms are cut to the same 15 characters, yet only 30 matches. A path named like the
        // cut comm finds nothing, so the cut Name is not treated as a whole name.
        QCOMPARE(tree.Copies(QFileInfo(longName).path() + "/bardzo-dluga-na"), QList<qint64> {});
    }

    void aProgramReplacedWhileItRunsIsStillFound()
    {
        TFakeProcTree tree;
        const QString program = tree.Program("serwer");
        const QString dir = tree.Proc() + "/40";
        tree.Add(40, 1, me, "", {"./serwer-stary"});
        // The link target carries the " (deleted)" suffix the kernel shows for a replaced file,
        // and argv[0] names something else. The copy is found through the link alone.
        QVERIFY(QFile::link(program + " (deleted)", dir + "/exe"));
        QCOMPARE(tree.Copies(program), (QList<qint64> {40}));
    }

    void copiesStartedByACopyAreMarkedSoOnlyTheFirstIsAsked()
    {
        TFakeProcTree tree;
        const QString browser = tree.Program("przegladarka");
        const QString shell = tree.Program("sh");
        tree.Add(50, 1, me, browser, {browser});
        tree.Add(51, 50, me, browser, {browser, "--type=renderer"});
        tree.Add(52, 50, me, shell, {"sh", "-c", "x"});
        tree.Add(53, 52, me, browser, {browser, "--type=helper"});
        tree.Add(60, 1, me, browser, {browser, "--new-instance"});
        const QList<TProcessEntry> copies = RunningCopies(browser, tree.Proc(), me, ownPid);
        QCOMPARE(copies.size(), 4);
        QList<qint64> first, under;
        for (const TProcessEntry& copy : copies)
            (copy.UnderMatch ? under : first).append(copy.Pid);
        QCOMPARE(first, (QList<qint64> {50, 60}));
        // 51 is a direct child of copy 50, and 53 is a copy under the shell 52 that 50 started.
        // Both are marked. 60 has parent 1 and counts as a first copy.
        QCOMPARE(under, (QList<qint64> {51, 53}));
    }

    void aParentLoopDoesNotHang()
    {
        TFakeProcTree tree;
        const QString program = tree.Program("petla");
        // 70 and 71 name each other as parent, so walking up the parents has to stop on its own.
        tree.Add(70, 71, me, program, {program});
        tree.Add(71, 70, me, tree.Program("inny"), {"inny"});
        QCOMPARE(tree.Copies(program), (QList<qint64> {70}));
    }

    void anEmptyOrFolderPathMatchesNothing()
    {
        TFakeProcTree tree;
        tree.Add(80, 1, me, tree.Program("x"), {""});
        // Process 80 has argv[0] empty, yet an empty path matches nothing, and neither does a path
        // ending in a slash.
        QCOMPARE(tree.Copies(""), QList<qint64> {});
        QCOMPARE(tree.Copies(QFileInfo(tree.Program("x")).path() + "/"), QList<qint64> {});
    }

    void stillRunningMeansTheSameStart()
    {
        TFakeProcTree tree;
        const QString program = tree.Program("p");
        tree.Add(90, 1, me, program, {program}, "p", 500);
        const QList<TProcessEntry> copies = RunningCopies(program, tree.Proc(), me, ownPid);
        QCOMPARE(copies.size(), 1);
        QVERIFY(IsStillRunning(copies[0], tree.Proc()));
        QDir(tree.Proc() + "/90").removeRecursively();
        // The same pid reappears with start time 501 instead of 500, so the recorded entry no
        // longer counts as running. Neither does a pid whose folder is gone.
        tree.Add(90, 1, me, program, {program}, "p", 501); // the number went to a later process
        QVERIFY(!IsStillRunning(copies[0], tree.Proc()));
        QDir(tree.Proc() + "/90").removeRecursively();
        QVERIFY(!IsStillRunning(copies[0], tree.Proc()));
    }

    void theRealTreeFindsThisTestButNeverAsItsOwnPid()
    {
        const QString self = QCoreApplication::applicationFilePath();
        const qint64 pid = QCoreApplication::applicationPid();
        const auto isSelf = [pid](const TProcessEntry& entry) { return entry.Pid == pid; };
        // A pid of 0 excludes no real process, so this test's own process must be listed. Passing
        // its own pid must drop it.
        const QList<TProcessEntry> withSelf = RunningCopies(self, "/proc", ::getuid(), 0);
        QVERIFY(std::any_of(withSelf.begin(), withSelf.end(), isSelf));
        const QList<TProcessEntry> withoutSelf = RunningCopies(self, "/proc", ::getuid(), pid);
        QVERIFY(std::none_of(withoutSelf.begin(), withoutSelf.end(), isSelf));
    }
};

// Needs no GUI; QCoreApplication supplies the application path and pid used in the last test.
QTEST_GUILESS_MAIN(TestProcessList)
#include "test_processlist.moc"
