#include "PrivateBusU.h"
#include "system/LinuxTimeChangesU.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

namespace {
void SendPrepareForSleep(QDBusConnection& connection, bool sleeping)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                     QStringLiteral("org.freedesktop.login1.Manager"),
                                                     QStringLiteral("PrepareForSleep"));
    signal << sleeping;
    QVERIFY(connection.send(signal));
}
}

class TestLinuxTimeChanges : public QObject
{
    Q_OBJECT

private slots:
    void resumeIsToldByLogindOnly()
    {
        // A system bus of the test's own, with no logind on it until the test plays one.
        TPrivateBus bus;
        TLinuxTimeChanges changes(QDBusConnection::connectToBus(bus.address, QStringLiteral("watched")));
        QVERIFY(changes.WatchesSleep());
        QVERIFY(changes.WatchesClock());
        QSignalSpy resumed(&changes, &TTimeChanges::Resumed);
        QSignalSpy clockChanged(&changes, &TTimeChanges::ClockChanged);

        // Anyone else sending the same signal is not logind.
        QDBusConnection impostor = QDBusConnection::connectToBus(bus.address, QStringLiteral("impostor"));
        SendPrepareForSleep(impostor, false);
        // On this private bus a signal that is taken arrives within milliseconds: 300 ms of silence say it was not.
        QTest::qWait(300);
        QCOMPARE(resumed.size(), 0);

        QDBusConnection logind = QDBusConnection::connectToBus(bus.address, QStringLiteral("logind"));
        QVERIFY(logind.registerService(QStringLiteral("org.freedesktop.login1")));
        SendPrepareForSleep(logind, true);
        QTest::qWait(300);
        QCOMPARE(resumed.size(), 0);
        SendPrepareForSleep(logind, false);
        QTRY_COMPARE(resumed.size(), 1);
        // The clock was not set meanwhile (nobody here may set it).
        QCOMPARE(clockChanged.size(), 0);

        QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
        QDBusConnection::disconnectFromBus(QStringLiteral("logind"));
    }

    void withoutASystemBusOnlyTheClockIsWatched()
    {
        TLinuxTimeChanges changes(
            QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("nowhere")));
        QVERIFY(!changes.WatchesSleep());
        QVERIFY(changes.WatchesClock());
    }
};

QTEST_GUILESS_MAIN(TestLinuxTimeChanges)
#include "test_linuxtimechanges.moc"
