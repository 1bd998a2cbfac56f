#include "system/SingleInstanceU.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init() { qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8()); }

    void oneCopyPerDataFolder()
    {
        QTemporaryDir first, second;
        std::unique_ptr<TSingleInstance> running = CreateSingleInstance();
        QVERIFY(running->Claim(first.path()));
        QVERIFY(!CreateSingleInstance()->Claim(first.path()));
        QVERIFY(!CreateSingleInstance()->Claim(first.path() + QLatin1Char('/')));
        QVERIFY(CreateSingleInstance()->Claim(second.path()));
        QVERIFY(QDir(first.path()).isEmpty());

        running.reset();
        QVERIFY(CreateSingleInstance()->Claim(first.path()));
    }

    void lockOfACopyThatDiedIsTakenOver()
    {
        QTemporaryDir home;
        const pid_t child = fork();
        if (child == 0) {
            // Dies holding the lock, as a crashed copy would, without any clean-up.
            _exit(CreateSingleInstance().release()->Claim(home.path()) ? 0 : 1);
        }
        int status = -1;
        QCOMPARE(waitpid(child, &status, 0), child);
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(QDir(runtime.path()).entryList({"stickora-*.lock"}, QDir::Files).size(), 1);
        QVERIFY(CreateSingleInstance()->Claim(home.path()));
    }

private:
    QTemporaryDir runtime;
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
