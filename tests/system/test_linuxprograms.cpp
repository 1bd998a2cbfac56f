/*
 * Tests TLinuxPrograms, which starts a file given by its path and closes the running copies of a
 * program. Start is checked with shell scripts that record their own argv to a file, so the test
 * can compare exactly what was passed, even for names full of shell syntax that must never run as
 * commands. WaitForLines polls until that record is complete. Close is checked against copies of
 * /bin/sleep under a unique name, which Run starts and cleanup kills. TAllWindowsCloser records
 * which pids the closer was asked about, and CloseAndWait turns the callback of Close into a
 * returned value.
 */
#include "system/LinuxProgramsU.h"
#include "system/WindowCloserU.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <optional>

namespace {
// Grace time handed to TLinuxPrograms in the close tests; CloseAndWait waits this plus 10 seconds,
// so the outcome has time to arrive before the wait gives up.
constexpr int shortGraceMs = 1500;

void WriteFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QFile file(path);
    // On failure, QVERIFY in a void helper records the failure and returns from this helper only;
    // the calling test goes on and fails at its own later checks.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // The execute bits are added to the permissions the file already has, so the script can be
    // started directly by its path.
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

// A script that writes its argv[0], its argument count and each argument, one per line, to out.
QByteArray ArgvRecorder(const QString& out)
{
    // The record path goes between single quotes so the spaces in a folder path do not split it.
    // $0 shows the path the script was started under, and $# shows how many arguments it got.
    return "#!/bin/sh\n{ printf '%s\\n' \"$0\" \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
        + out.toUtf8() + "'\n";
}

// Where ArgvRecorder is to write in folder, with nothing there yet that an earlier start wrote.
QString FreshRecord(const QString& folder)
{
    const QString path = folder + QStringLiteral("/argv.txt");
    // Removing an old record means WaitForLines cannot accept lines left behind by an earlier data
    // row, since the folder lives as long as the test object.
    QFile::remove(path);
    return path;
}

// The lines ArgvRecorder wrote, once they are all there: the program's name, the count of its arguments and
// that many arguments.
QStringList WaitForLines(const QString& path)
{
    QStringList lines;
    const auto whole = [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QString text = QString::fromUtf8(file.readAll());
        lines = text.split('\n');
        // Drops the piece after the final newline, which is empty when the file ends in one.
        lines.removeLast();
        // For a start with no arguments the file holds "path\n0\n": the lines are ["path", "0"],
        // and 2 + 0 equals their count, so the record is whole. Requiring the final newline keeps
        // a half-written last line from passing.
        return text.endsWith('\n') && lines.size() >= 2 && lines.size() == 2 + lines[1].toInt();
    };
    // After 10 seconds without a whole record this returns an empty list, so the caller's QCOMPARE
    // fails and shows what was expected.
    return QTest::qWaitFor(whole, 10000) ? lines : QStringList();
}

// Pretends that every process has one window, and remembers which processes it was asked about.
class TAllWindowsCloser final : public TWindowCloser
{
public:
    // Reports one window for any pid but closes nothing, so a process asked this way keeps
    // running.
    int CloseWindowsOf(qint64 pid) override
    {
        asked.append(pid);
        return 1;
    }
    // Pids in the order CloseWindowsOf was called with them.
    QList<qint64> asked;
};

// Returns no value if the callback has not come within shortGraceMs + 10000 ms.
std::optional<TCloseOutcome> CloseAndWait(TLinuxPrograms& programs, const QString& path)
{
    std::optional<TCloseOutcome> outcome;
    bool synchronous = true;
    programs.Close(path, [&](const TCloseOutcome& result) {
        // synchronous is still true while Close runs, so a callback made from inside Close fails
        // here. That QVERIFY returns from the lambda only and leaves outcome unset, so the
        // caller's QVERIFY(outcome) fails too.
        QVERIFY(!synchronous);
        outcome = result;
    });
    synchronous = false;
    (void)QTest::qWaitFor([&] { return outcome.has_value(); }, shortGraceMs + 10000);
    return outcome;
}
}

class TestLinuxPrograms : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // folder is one QTemporaryDir for the whole test object, so files written by earlier test
        // functions are still in it.
        QVERIFY(folder.isValid());
        // A program of our own under a name no other process has: only this test's copies can match it.
        sleeper = folder.path() + "/uspiony-" + QUuid::createUuid().toString(QUuid::Id128) + "-o-dlugiej-nazwie";
        // init runs before each test function, so every test gets a fresh UUID and a copy no
        // earlier test could have left running.
        QVERIFY(QFile::copy("/bin/sleep", sleeper));
        QFile::setPermissions(sleeper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void cleanup()
    {
        // Runs after each test function, so no copy started by Run outlives its test. Waiting for
        // each copy lets it end before its QProcess is deleted.
        for (QProcess* copy : std::as_const(copies)) {
            copy->kill(); // only processes this test started
            copy->waitForFinished();
        }
        qDeleteAll(copies);
        copies.clear();
    }

    void programStartsWithExactlyItsPathAndNoArguments_data()
    {
        QTest::addColumn<QString>("name");
        // Each name holds shell syntax that would create a file X if the path went through a
        // shell. The checks after Start look for that file.
        QTest::newRow("spaces and a command") << "a b; touch X";
        QTest::newRow("substitutions") << "$(touch X) `touch X` ${HOME}";
        QTest::newRow("quotes and redirections") << "\"q' > X < Y | & \\";
        QTest::newRow("Polish letters") << QString::fromUtf8("żółć gęślą");
    }
    void programStartsWithExactlyItsPathAndNoArguments()
    {
        QFETCH(QString, name);
        const QString out = FreshRecord(folder.path());
        const QString program = folder.path() + "/" + name;
        WriteFile(program, ArgvRecorder(out), true);
        TLinuxPrograms programs(nullptr);
        QCOMPARE(programs.Start(program), QString());
        // argv[0] must be the path exactly, and the argument count must be 0.
        QCOMPARE(WaitForLines(out), (QStringList {program, "0"}));
        QVERIFY(!QFile::exists(folder.path() + "/X"));
        // The working directory is checked as well, since a relative touch X would create its file
        // wherever the shell happened to run.
        QVERIFY(!QFile::exists(QDir::currentPath() + "/X"));
    }

    void desktopEntryStartsItsCommand()
    {
        const QString out = FreshRecord(folder.path());
        const QString program = folder.path() + "/moj program";
        WriteFile(program, ArgvRecorder(out), true);
        const QString entry = folder.path() + "/moj.desktop";
        WriteFile(
            entry,
            ("[Desktop Entry]\nType=Application\nName=Mój\nExec=\"" + program + "\" --start %U 'x;y'\n").toUtf8());
        TLinuxPrograms programs(nullptr);
        QCOMPARE(programs.Start(entry), QString());
        // The expected record has the double quotes around the program removed and %U dropped,
        // since nothing is given to open. 'x;y' arrives as one argument with its single quotes
        // kept and no split at the semicolon.
        QCOMPARE(WaitForLines(out), (QStringList {program, "2", "--start", "'x;y'"}));
    }

    void otherFilesOpenWithTheirProgram()
    {
        // xdg-open is a stand-in of this test, first in PATH.
        const QString bin = folder.path() + "/bin";
        QDir().mkpath(bin);
        const QString out = FreshRecord(folder.path());
        WriteFile(bin + "/xdg-open", ArgvRecorder(out), true);
        const QByteArray path = qgetenv("PATH");
        // Putting bin first in PATH makes the recording script the xdg-open that a search of PATH
        // finds.
        qputenv("PATH", bin.toUtf8() + ":" + path);
        const QString document = folder.path() + "/notatka; touch X.txt";
        WriteFile(document, "tekst");
        TLinuxPrograms programs(nullptr);
        const QString result = programs.Start(document);
        // PATH is restored before any comparison, because a failing QCOMPARE returns at once and
        // would otherwise leave PATH changed for later tests.
        qputenv("PATH", path);
        QCOMPARE(result, QString());
        // mid(1) drops argv[0], which depends on how the program was looked up. The rest must be
        // exactly one argument: the document path, unsplit.
        QCOMPARE(WaitForLines(out).mid(1), (QStringList {"1", document}));
        QVERIFY(!QFile::exists(folder.path() + "/X.txt"));
    }

    void startFailuresGiveTheirReason()
    {
        TLinuxPrograms programs(nullptr);
        QCOMPARE(programs.Start(folder.path() + "/nie ma"), QString("plik nie istnieje"));
        const QString broken = folder.path() + "/zepsuty.desktop";
        WriteFile(broken, "[Desktop Entry]\nType=Application\n");
        QCOMPARE(programs.Start(broken), QString("plik .desktop nie podaje polecenia (Exec)"));
        const QString missing = folder.path() + "/brak.desktop";
        WriteFile(missing, "[Desktop Entry]\nType=Application\nExec=/nie/ma/takiego/programu\n");
        // Only checks that some reason is given.
        QVERIFY(!programs.Start(missing).isEmpty());
    }

    void copiesWithoutWindowsEndOnTermination()
    {
        Run(sleeper);
        Run(sleeper);
        // A plain /bin/sleep runs under another path and must be left alone.
        QProcess* other = Run("/bin/sleep");
        TLinuxPrograms programs(nullptr, "/proc", shortGraceMs);
        const std::optional<TCloseOutcome> outcome = CloseAndWait(programs, sleeper);
        QVERIFY(outcome);
        QCOMPARE(outcome->Found, 2);
        QCOMPARE(outcome->StillRunning, 0);
        // CrashExit is what QProcess reports for a process ended by a signal rather than one that
        // exited on its own.
        QCOMPARE(copies[0]->exitStatus(), QProcess::CrashExit);
        QCOMPARE(copies[1]->state(), QProcess::NotRunning);
        QCOMPARE(other->state(), QProcess::Running);
    }

    void copiesWithWindowsAreAskedAndLeftAloneWhenTheyStay()
    {
        // TAllWindowsCloser claims a window for this copy but closes nothing, so the copy must be
        // reported as still running and left alive.
        QProcess* copy = Run(sleeper);
        TAllWindowsCloser windows;
        TLinuxPrograms programs(&windows, "/proc", shortGraceMs);
        const std::optional<TCloseOutcome> outcome = CloseAndWait(programs, sleeper);
        QVERIFY(outcome);
        QCOMPARE(windows.asked, QList<qint64> {copy->processId()});
        QCOMPARE(outcome->Found, 1);
        QCOMPARE(outcome->StillRunning, 1);
        QCOMPARE(copy->state(), QProcess::Running);
    }

    void aProgramThatDoesNotRunIsNotFound()
    {
        TAllWindowsCloser windows;
        TLinuxPrograms programs(&windows, "/proc", shortGraceMs);
        const std::optional<TCloseOutcome> outcome = CloseAndWait(programs, sleeper);
        QVERIFY(outcome);
        QCOMPARE(outcome->Found, 0);
        // With no copy found, the window closer is never asked.
        QVERIFY(windows.asked.isEmpty());
    }

    void thisProgramIsNeverClosed()
    {
        TAllWindowsCloser windows;
        // A 10 ms grace time keeps this test short, since only the list of pids asked about is
        // checked.
        TLinuxPrograms programs(&windows, "/proc", 10);
        const std::optional<TCloseOutcome> outcome = CloseAndWait(programs, QCoreApplication::applicationFilePath());
        QVERIFY(outcome);
        QVERIFY(!windows.asked.contains(QCoreApplication::applicationPid()));
    }

    void aTreeReadElsewhereNamesNothingToActOn()
    {
        // A tree that lists a real process of this test, with a start that is not the real one.
        QProcess* copy = Run(sleeper);
        QTemporaryDir tree;
        const QString dir = tree.path() + "/" + QString::number(copy->processId());
        QDir().mkpath(dir);
        // In this tree, exe of the real pid points at sleeper and status gives this user's uid, so
        // the entry matches by path and owner.
        QFile::link(sleeper, dir + "/exe");
        WriteFile(dir + "/status", "Uid:\t" + QByteArray::number(::getuid()) + "\n");
        // Field 22 of this stat, the start time, is 7, which differs from the real process under
        // that pid.
        WriteFile(dir + "/stat", "1 (x) S 1 1 1 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 7 0 0\n");
        TAllWindowsCloser windows;
        TLinuxPrograms programs(&windows, tree.path(), shortGraceMs);
        const std::optional<TCloseOutcome> outcome = CloseAndWait(programs, sleeper);
        QVERIFY(outcome);
        // The copy is counted as found, yet nothing acts on the real pid: it is not asked about
        // and keeps running.
        QCOMPARE(outcome->Found, 1);
        QVERIFY(windows.asked.isEmpty());
        QCOMPARE(copy->state(), QProcess::Running);
    }

private:
    QProcess* Run(const QString& program)
    {
        auto* process = new QProcess;
        // The argument 300 makes sleep last 300 seconds, longer than any test. The process is kept
        // in copies so cleanup kills and deletes it.
        process->start(program, {"300"});
        process->waitForStarted();
        copies.append(process);
        return process;
    }

    // Created once per test object; every sleeper copy and written file goes in here.
    QTemporaryDir folder;
    QString sleeper;
    QList<QProcess*> copies;
};

// Runs without a GUI; qWaitFor still runs the event loop that delivers the close callbacks.
QTEST_GUILESS_MAIN(TestLinuxPrograms)
#include "test_linuxprograms.moc"
