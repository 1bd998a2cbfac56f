// The alert with no sound server to play it on: as on a desktop whose sound has not come up, or has none.

#include "system/ProgramPartsU.h"
#include "system/QtSoundU.h"
#include "system/testing/RecordingMessagesU.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

class TestSoundWithoutServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Nothing listens at this address, and the runtime folder where the sound server's socket would be
        // is empty, so the sound library finds no server and starts none.
        QVERIFY(runtime_.isValid());
        SetProgramPartsFolder(QStringLiteral(STICKORA_PARTS_BUILD_DIR));
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        qputenv("PULSE_SERVER", "unix:" + runtime_.filePath(QStringLiteral("pulse/native")).toLocal8Bit());
    }

    void alertsReturnAtOnceAndShowNothing()
    {
        TRecordingMessages messages;
        TQtSound sound;
        QElapsedTimer elapsed;
        elapsed.start();
        sound.PlayAlert();
        // Loading the sound and failing to reach the server happen in the event loop; give them time.
        QTest::qWait(1500);
        sound.PlayAlert();
        sound.PlayAlert();
        QTest::qWait(500);
        // A hang guard only: each call should take milliseconds, but a loaded machine must not fail this.
        QVERIFY2(elapsed.elapsed() < 10000, qPrintable(QStringLiteral("took %1 ms").arg(elapsed.elapsed())));
        QCOMPARE(messages.shown.size(), 0);
    }

private:
    QTemporaryDir runtime_;
};

QTEST_MAIN(TestSoundWithoutServer)
#include "test_soundwithoutserver.moc"
