// A second start reaches the running copy of the same data folder, and only that one.

#include "system/RunningCopyU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
// Knocks from another thread, as a second process would, while this one keeps its event loop running.
bool KnockFromOutside(const QString& folder)
{
    std::atomic<bool> done {false};
    bool answered = false;
    std::thread second([&] {
        answered = TRunningCopy::Knock(folder, 2000);
        done = true;
    });
    const bool finished = QTest::qWaitFor([&] { return done.load(); }, 5000);
    second.join();
    return finished && answered;
}

sockaddr_un AddressOf(const QByteArray& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::min(std::size_t(path.size()), sizeof address.sun_path - 1));
    return address;
}

// A connection on the socket made by hand, to say what a knock never says, or nothing at all.
class TStranger
{
public:
    explicit TStranger(const QString& folder) : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const sockaddr_un address = AddressOf(QFile::encodeName(TRunningCopy::SocketName(folder)));
        connected_ = connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~TStranger() { close(fd_); }

    bool Connected() const { return connected_; }
    void Say(const QByteArray& words) { (void)!send(fd_, words.constData(), std::size_t(words.size()), MSG_NOSIGNAL); }
    void StopTalking() { shutdown(fd_, SHUT_WR); }
    // The running copy has closed its end.
    bool LetGo() const
    {
        char byte;
        const ssize_t got = recv(fd_, &byte, 1, MSG_DONTWAIT);
        return got == 0 || (got < 0 && errno != EAGAIN);
    }

private:
    int fd_;
    bool connected_;
};
}

class TestRunningCopy : public QObject
{
    Q_OBJECT

private slots:
    void init() { qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8()); }

    void aKnockShowsTheCopyOfTheSameFolder()
    {
        QTemporaryDir mine, other;
        TRunningCopy running;
        QSignalSpy shown(&running, &TRunningCopy::ShowRequested);
        QVERIFY(running.Listen(mine.path()));

        QVERIFY(!KnockFromOutside(other.path()));
        QVERIFY(KnockFromOutside(mine.path() + QLatin1Char('/')));
        QTRY_COMPARE(shown.size(), 1);
        QVERIFY(QDir(mine.path()).isEmpty());

        // Through a link to the folder as well.
        const QString link = other.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(mine.path(), link));
        QVERIFY(KnockFromOutside(link));
        QTRY_COMPARE(shown.size(), 2);
    }

    void noCopyNoAnswer()
    {
        QTemporaryDir folder;
        QVERIFY(!TRunningCopy::Knock(folder.path(), 500));
    }

    void aSocketLeftByACopyThatDiedIsReplaced()
    {
        QTemporaryDir folder;
        QFile left(TRunningCopy::SocketName(folder.path()));
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.close();

        TRunningCopy running;
        QSignalSpy shown(&running, &TRunningCopy::ShowRequested);
        QVERIFY(running.Listen(folder.path()));
        QVERIFY(KnockFromOutside(folder.path()));
        QTRY_COMPARE(shown.size(), 1);
    }

    void theSocketGoesWithItsCopyOnly()
    {
        QTemporaryDir folder;
        const QString name = TRunningCopy::SocketName(folder.path());
        auto first = std::make_unique<TRunningCopy>();
        QVERIFY(first->Listen(folder.path()));
        {
            TRunningCopy second;
            QSignalSpy shown(&second, &TRunningCopy::ShowRequested);
            QVERIFY(second.Listen(folder.path()));
            first.reset();
            QVERIFY(QFileInfo::exists(name));
            QVERIFY(KnockFromOutside(folder.path()));
            QTRY_COMPARE(shown.size(), 1);
        }
        QVERIFY(!QFileInfo::exists(name));
    }

    void theSocketIsTheUsersOnly()
    {
        QTemporaryDir folder;
        TRunningCopy running;
        const mode_t mask = umask(0);
        const bool listening = running.Listen(folder.path());
        umask(mask);
        QVERIFY(listening);
        struct stat socketFile;
        QCOMPARE(lstat(QFile::encodeName(TRunningCopy::SocketName(folder.path())).constData(), &socketFile), 0);
        QVERIFY(S_ISSOCK(socketFile.st_mode));
        QCOMPARE(socketFile.st_mode & 07777, mode_t(0600));
    }

    void anotherUserIsNotHeard()
    {
        if (getuid() != 0)
            QSKIP("needs root to knock as another user");
        QTemporaryDir folder;
        TRunningCopy running;
        QSignalSpy shown(&running, &TRunningCopy::ShowRequested);
        QVERIFY(running.Listen(folder.path()));
        // Opened up by hand, so that only the check of who knocks keeps the other user out. The knock comes
        // from within the runtime folder, whatever the folders above it allow.
        const QFileInfo socketFile(TRunningCopy::SocketName(folder.path()));
        QVERIFY(QFile::setPermissions(socketFile.filePath(),
                                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadOwner
                                          | QFileDevice::WriteOwner));
        QVERIFY(QFile::setPermissions(socketFile.path(),
                                      QFileDevice::ExeOther | QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner));
        const QByteArray within = QFile::encodeName(socketFile.path());
        const sockaddr_un address = AddressOf(QFile::encodeName(socketFile.fileName()));
        const pid_t child = fork();
        if (child == 0) {
            // Knocks as nobody and waits until the running copy hangs up.
            if (chdir(within.constData()) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
                _exit(2);
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            const timeval patience {5, 0};
            setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
                || send(fd, "pokaz\n", 6, MSG_NOSIGNAL) != 6)
                _exit(3);
            char byte;
            _exit(recv(fd, &byte, 1, 0) < 0 && errno == EAGAIN ? 4 : 0);
        }
        int status = -1;
        QVERIFY(QTest::qWaitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, 10000));
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QTest::qWait(100);
        QCOMPARE(shown.size(), 0);
    }

    void otherWordsOnTheSocketShowNothing_data()
    {
        QTest::addColumn<QByteArrayList>("said");
        QTest::addColumn<int>("shows");
        QTest::newRow("the knock") << QByteArrayList {"pokaz\n"} << 1;
        QTest::newRow("the knock in pieces") << QByteArrayList {"pok", "az\n"} << 1;
        QTest::newRow("other words") << QByteArrayList {"usun wszystko\n"} << 0;
        QTest::newRow("no end of line") << QByteArrayList {"pokaz"} << 0;
        QTest::newRow("carriage return") << QByteArrayList {"pokaz\r\n"} << 0;
        QTest::newRow("inside a longer line") << QByteArrayList {"xpokaz\n"} << 0;
        QTest::newRow("after a line too long") << QByteArrayList {QByteArray(100, 'x'), "\npokaz\n"} << 0;
    }

    void otherWordsOnTheSocketShowNothing()
    {
        QFETCH(QByteArrayList, said);
        QFETCH(int, shows);
        QTemporaryDir folder;
        TRunningCopy running;
        QSignalSpy shown(&running, &TRunningCopy::ShowRequested);
        QVERIFY(running.Listen(folder.path()));
        TStranger stranger(folder.path());
        QVERIFY(stranger.Connected());
        for (const QByteArray& words : said) {
            stranger.Say(words);
            QTest::qWait(50);
        }
        stranger.StopTalking();
        QTRY_VERIFY(stranger.LetGo());
        QCOMPARE(shown.size(), shows);
    }

    void silentVisitorsKeepNoKnockOut()
    {
        QTemporaryDir folder;
        TRunningCopy running;
        QSignalSpy shown(&running, &TRunningCopy::ShowRequested);
        QVERIFY(running.Listen(folder.path()));
        std::vector<std::unique_ptr<TStranger>> silent;
        for (int i = 0; i < 20; ++i) {
            silent.push_back(std::make_unique<TStranger>(folder.path()));
            QVERIFY(silent.back()->Connected());
        }
        QVERIFY(KnockFromOutside(folder.path()));
        QTRY_COMPARE(shown.size(), 1);
        // Nor are they kept waiting for ever.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(silent.begin(), silent.end(), [](const auto& s) { return s->LetGo(); }),
                                 5000);
    }

    void aPathTooLongForASocketIsRefused()
    {
        QTemporaryDir base;
        const QString deep = QString(100, QLatin1Char('d'));
        QVERIFY(QDir(base.path()).mkdir(deep));
        qputenv("XDG_RUNTIME_DIR", base.filePath(deep).toUtf8());
        QTemporaryDir folder;
        TRunningCopy running;
        QVERIFY(!running.Listen(folder.path()));
        QVERIFY(!TRunningCopy::Knock(folder.path(), 500));
        // Nor was a socket made under a shortened name.
        QCOMPARE(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList {deep});
        QVERIFY(QDir(base.filePath(deep)).isEmpty());
    }

private:
    QTemporaryDir runtime_;
};

QTEST_GUILESS_MAIN(TestRunningCopy)
#include "test_runningcopy.moc"
