// A second start reaches the running copy of the same data folder, and only that one.

#include "system/RunningCopyU.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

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

    void otherWordsOnTheSocketShowNothing()
    {
        QTemporaryDir folder;
        TRunningCopy running;
        QSignalSpy shown(&running, &TRunningCopy::ShowRequested);
        QVERIFY(running.Listen(folder.path()));
        QLocalSocket stranger;
        stranger.connectToServer(TRunningCopy::SocketName(folder.path()));
        QVERIFY(stranger.waitForConnected(2000));
        stranger.write("usun wszystko\n");
        QVERIFY(stranger.waitForBytesWritten(2000));
        QTRY_COMPARE(stranger.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(shown.size(), 0);
    }

private:
    QTemporaryDir runtime_;
};

QTEST_MAIN(TestRunningCopy)
#include "test_runningcopy.moc"
