// A second start reaches the running copy of the same data folder, and only that one, over a session bus of
// the test's own.

#include "system/RunningCopyU.h"

#include "PrivateBusU.h"
#include "config-stickora.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {
// Knocks from another thread while this one keeps its event loop running, as the running copy does.
bool KnockFromAnotherThread(const QString& folder)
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

// A knock from another process, on the bus's own terms: what a second start sends, without this program.
QProcess* KnockFromOutside(const QString& folder, const QString& address)
{
    auto* knock = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    knock->setProcessEnvironment(environment);
    knock->start(QStringLiteral("dbus-send"),
                 {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                  QStringLiteral("--dest=") + TRunningCopy::DoorName(folder), QStringLiteral("/Door"),
                  QStringLiteral(STICKORA_APP_ID ".Door.Show")});
    return knock;
}
}

class TestRunningCopy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet("STICKORA_TEST_NO_BUS"))
            return;
        // Before the first use of the session bus, which Qt connects to once.
        bus_ = std::make_unique<TPrivateBus>();
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus_->address.toUtf8());
    }

    void aKnockShowsTheCopyOfTheSameFolder()
    {
        QTemporaryDir mine, other;
        TRunningCopy running;
        QSignalSpy shown(&running, &TRunningCopy::ShowRequested);
        QVERIFY(running.Listen(mine.path()));

        std::unique_ptr<QProcess> outside(KnockFromOutside(mine.path(), bus_->address));
        QTRY_COMPARE(shown.size(), 1);
        QTRY_COMPARE(outside->state(), QProcess::NotRunning);
        QCOMPARE(outside->exitCode(), 0);

        QVERIFY(!KnockFromAnotherThread(other.path()));
        QVERIFY(KnockFromAnotherThread(mine.path() + QLatin1Char('/')));
        QTRY_COMPARE(shown.size(), 2);
        // Through a link to the folder as well.
        const QString link = other.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(mine.path(), link));
        QVERIFY(KnockFromAnotherThread(link));
        QTRY_COMPARE(shown.size(), 3);
        QVERIFY(QDir(mine.path()).isEmpty());
    }

    void noCopyNoAnswer()
    {
        QTemporaryDir folder;
        QVERIFY(!TRunningCopy::Knock(folder.path(), 500));
    }

    void theDoorGoesWithItsCopy()
    {
        QTemporaryDir folder;
        auto running = std::make_unique<TRunningCopy>();
        QVERIFY(running->Listen(folder.path()));
        running.reset();
        std::unique_ptr<QProcess> outside(KnockFromOutside(folder.path(), bus_->address));
        QVERIFY(outside->waitForFinished());
        QVERIFY(outside->exitCode() != 0);

        // The next copy on the folder opens it again.
        TRunningCopy next;
        QSignalSpy shown(&next, &TRunningCopy::ShowRequested);
        QVERIFY(next.Listen(folder.path()));
        QVERIFY(KnockFromAnotherThread(folder.path()));
        QTRY_COMPARE(shown.size(), 1);
    }

    void aDoorOwnedByAnotherIsNotTaken()
    {
        // Another connection to the bus (another process, as far as the bus knows) owns the folder's name: a
        // copy that runs already. This one does not take it over.
        QTemporaryDir folder;
        QDBusConnection other = QDBusConnection::connectToBus(bus_->address, QStringLiteral("other"));
        QVERIFY(other.registerService(TRunningCopy::DoorName(folder.path())));
        TRunningCopy running;
        QVERIFY(!running.Listen(folder.path()));
        QDBusConnection::disconnectFromBus(QStringLiteral("other"));
    }

    void noSessionBusNoDoor()
    {
        // Checked in a process of its own: this one has connected to its bus already.
        if (qEnvironmentVariableIsSet("STICKORA_TEST_NO_BUS")) {
            QTemporaryDir folder;
            TRunningCopy running;
            QVERIFY(!running.Listen(folder.path()));
            QVERIFY(!TRunningCopy::Knock(folder.path(), 500));
            return;
        }
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("STICKORA_TEST_NO_BUS"), QStringLiteral("1"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("noSessionBusNoDoor")});
        QVERIFY(child.waitForFinished(20000));
        QVERIFY2(child.exitCode() == 0, child.readAllStandardOutput().constData());
    }

private:
    std::unique_ptr<TPrivateBus> bus_;
};

QTEST_GUILESS_MAIN(TestRunningCopy)
#include "test_runningcopy.moc"
