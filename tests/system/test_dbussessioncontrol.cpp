/*
 * Tests TDBusSessionControl against two private buses, a system bus and a session bus, on which
 * played services stand in for logind and the GNOME, KDE and Xfce session managers. Each played
 * service records every call it receives in `calls` and answers its final request with `refusal`
 * when that is set, so a test row can check which services a request reached, in what order, and
 * what answer came back. initTestCase writes activation files whose Exec only touches a file in
 * `marks`, so any request that makes a bus start a service leaves a file behind, and every row
 * checks that no such file exists. Ask builds the control on fresh named connections and accepts
 * only one answer, and only if it arrives after Request has returned.
 */
#include "PrivateBusU.h"
#include "system/DBusSessionControlU.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QDir>
#include <QTest>

#include <memory>
#include <optional>

// Lets TSessionRequest be stored in QTest data columns and fetched back with QFETCH.
Q_DECLARE_METATYPE(TSessionRequest)

namespace {
// Every call that reaches a played service, as "service.Method(arguments)".
QStringList calls;
// The error that the final request of every played service answers with, when set.
QString refusal;

// Gives booleans a fixed spelling so that recorded calls compare as plain strings, as in
// "logind.PowerOff(false)".
QString Flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Answers a request: with the error when one is set, otherwise with nothing.
void Finish(QDBusContext& context)
{
    // sendErrorReply replaces the slot's normal reply, so the caller receives an AccessDenied
    // error whose message is the refusal text. When no refusal is set, the slot's own return value
    // is the reply.
    if (!refusal.isEmpty())
        context.sendErrorReply(QDBusError::AccessDenied, refusal);
}

// The protected QDBusContext base lets Finish reach the incoming message and answer it with an
// error.
class TPlayedLogind final : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    // The answer returned by both CanPowerOff and CanReboot, such as "yes", "challenge", "no" or
    // "na". It is set from the data row before the service is registered.
    QString can;

public slots:
    QString CanPowerOff()
    {
        calls << "logind.CanPowerOff";
        return can;
    }
    QString CanReboot()
    {
        calls << "logind.CanReboot";
        return can;
    }
    // Records the interactive flag. The rows expect false after a "yes" answer and true after
    // "challenge".
    void PowerOff(bool interactive)
    {
        calls << "logind.PowerOff(" + Flag(interactive) + ")";
        Finish(*this);
    }
    void Reboot(bool interactive)
    {
        calls << "logind.Reboot(" + Flag(interactive) + ")";
        Finish(*this);
    }
    // The pid is recorded only as "own" or "other", so the expected call list does not depend on
    // the test's real pid. Every pid gets the path at which TPlayedLogindSession is registered.
    QDBusObjectPath GetSessionByPID(uint pid)
    {
        const bool own = pid == uint(QCoreApplication::applicationPid());
        calls << QStringLiteral("logind.GetSessionByPID(%1)").arg(own ? "own" : "other");
        return QDBusObjectPath("/org/freedesktop/login1/session/_32");
    }
};

// Registered at the path that GetSessionByPID returns, so a terminate request sent to that session
// reaches this object.
class TPlayedLogindSession final : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")

public slots:
    void Terminate()
    {
        calls << "session _32.Terminate";
        Finish(*this);
    }
};

class TPlayedGnome final : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.SessionManager")

public slots:
    void RequestShutdown() { Record("gnome.RequestShutdown"); }
    void RequestReboot() { Record("gnome.RequestReboot"); }
    // The mode is recorded as a number; the GNOME log-out row expects 1.
    void Logout(uint mode) { Record(QStringLiteral("gnome.Logout(%1)").arg(mode)); }

private:
    // Every action goes through Record, which logs the call and then answers through Finish. A set
    // refusal therefore hits whichever action is called.
    void Record(const QString& call)
    {
        calls << call;
        Finish(*this);
    }
};

class TPlayedKde final : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.Shutdown")

public slots:
    void logoutAndShutdown() { Record("kde.logoutAndShutdown"); }
    void logoutAndReboot() { Record("kde.logoutAndReboot"); }
    void logout() { Record("kde.logout"); }

private:
    void Record(const QString& call)
    {
        calls << call;
        Finish(*this);
    }
};

class TPlayedXfce final : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.xfce.Session.Manager")

public slots:
    void Shutdown(bool allowSave) { Record("xfce.Shutdown(" + Flag(allowSave) + ")"); }
    void Restart(bool allowSave) { Record("xfce.Restart(" + Flag(allowSave) + ")"); }
    void Logout(bool showDialog, bool allowSave)
    {
        Record("xfce.Logout(" + Flag(showDialog) + "," + Flag(allowSave) + ")");
    }

private:
    void Record(const QString& call)
    {
        calls << call;
        Finish(*this);
    }
};

// One played service on a connection of its own.
class TPlayedService
{
public:
    // The counter gives each instance its own connection name, so the destructor drops only this
    // service's connection. Objects are registered before the name is claimed, so the name appears
    // on the bus only once its objects can answer. If the name cannot be owned, the test process
    // stops.
    TPlayedService(const QString& address, const QString& service, QList<QPair<QString, QObject*>> objects)
        : name_("played-" + service + QString::number(++count)),
          connection_(QDBusConnection::connectToBus(address, name_)), objects_(std::move(objects))
    {
        for (const auto& [path, object] : objects_)
            connection_.registerObject(path, object, QDBusConnection::ExportAllSlots);
        if (!connection_.registerService(service))
            qFatal("cannot own %s", qPrintable(service));
    }
    // Disconnecting first takes the name off the bus before the objects it exported are deleted.
    // The service owns every object passed to it.
    ~TPlayedService()
    {
        QDBusConnection::disconnectFromBus(name_);
        for (const auto& pair : objects_)
            delete pair.second;
    }

private:
    static inline int count = 0;
    QString name_;
    QDBusConnection connection_;
    QList<QPair<QString, QObject*>> objects_;
};
}

class TestDBusSessionControl : public QObject
{
    Q_OBJECT

private slots:
    // The file for the GNOME name reads "[D-BUS Service]", "Name=org.gnome.SessionManager",
    // "Exec=/usr/bin/touch <marks>/org.gnome.SessionManager". The buses are then created with
    // these folders' paths.
    void initTestCase()
    {
        // Services that a bus could start on demand; starting one leaves its mark.
        for (const auto& [folder, service] : {std::pair {&systemServices, "org.freedesktop.login1"},
                                              std::pair {&sessionServices, "org.gnome.SessionManager"}}) {
            QFile file(folder->path() + "/" + service + ".service");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("[D-BUS Service]\nName=") + service + "\nExec=/usr/bin/touch " + marks.path().toUtf8()
                       + "/" + service + "\n");
        }
        systemBus = std::make_unique<TPrivateBus>(systemServices.path());
        sessionBus = std::make_unique<TPrivateBus>(sessionServices.path());
    }

    // calls and refusal are globals shared by every played service, so each data row starts with
    // both empty.
    void init()
    {
        calls.clear();
        refusal.clear();
    }

    void theRunningServicesChooseTheRoute_data()
    {
        QTest::addColumn<TSessionRequest>("request");
        QTest::addColumn<QString>("logindAnswer"); // empty: no logind
        QTest::addColumn<QStringList>("managers");
        QTest::addColumn<QString>("refuseWith");
        QTest::addColumn<QStringList>("expectedCalls");
        QTest::addColumn<bool>("accepted");
        // These short aliases keep the rows below readable.
        const auto off = TSessionRequest::PowerOff, reboot = TSessionRequest::Reboot, out = TSessionRequest::LogOut;
        const QStringList none;
        QTest::newRow("logind alone powers off")
            << off << "yes" << none << "" << QStringList {"logind.CanPowerOff", "logind.PowerOff(false)"} << true;
        QTest::newRow("a challenge asks the user")
            << reboot << "challenge" << none << "" << QStringList {"logind.CanReboot", "logind.Reboot(true)"} << true;
        // GNOME is running here, yet no call reaches it. The answer's reason must quote the word
        // "no" (checked in the test body).
        QTest::newRow("\"no\" makes no call")
            << off << "no" << QStringList {"gnome"} << "" << QStringList {"logind.CanPowerOff"} << false;
        QTest::newRow("\"na\" makes no call")
            << reboot << "na" << none << "" << QStringList {"logind.CanReboot"} << false;
        QTest::newRow("GNOME gets the shutdown") << off << "yes" << QStringList {"gnome"} << ""
                                                 << QStringList {"logind.CanPowerOff", "gnome.RequestShutdown"} << true;
        QTest::newRow("KDE gets the restart") << reboot << "challenge" << QStringList {"kde"} << ""
                                              << QStringList {"logind.CanReboot", "kde.logoutAndReboot"} << true;
        QTest::newRow("Xfce gets the shutdown") << off << "yes" << QStringList {"xfce"} << ""
                                                << QStringList {"logind.CanPowerOff", "xfce.Shutdown(true)"} << true;
        // The managers are registered in the order xfce, gnome, kde, yet GNOME is the one called,
        // so registration order does not pick the route.
        QTest::newRow("GNOME comes first") << reboot << "yes" << QStringList {"xfce", "gnome", "kde"} << ""
                                           << QStringList {"logind.CanReboot", "gnome.RequestReboot"} << true;
        // Without logind, no Can* question is asked before the session manager is called.
        QTest::newRow("a session manager without logind")
            << off << "" << QStringList {"kde"} << "" << QStringList {"kde.logoutAndShutdown"} << true;
        QTest::newRow("nobody to ask") << off << "" << none << "" << none << false;
        QTest::newRow("logind refuses") << off << "yes" << none << "Brak uprawnień"
                                        << QStringList {"logind.CanPowerOff", "logind.PowerOff(false)"} << false;
        // Log-out asks logind no Can* question even when logind runs.
        QTest::newRow("GNOME log-out, no dialog of its own")
            << out << "yes" << QStringList {"gnome"} << "" << QStringList {"gnome.Logout(1)"} << true;
        QTest::newRow("KDE log-out") << out << "" << QStringList {"kde"} << "" << QStringList {"kde.logout"} << true;
        QTest::newRow("Xfce log-out lets programs save")
            << out << "" << QStringList {"xfce"} << "" << QStringList {"xfce.Logout(false,true)"} << true;
        // With only logind running, log-out looks up the session of the test's own pid and
        // terminates the session object at the returned path.
        QTest::newRow("log-out ends our own session through logind")
            << out << "yes" << none << "" << QStringList {"logind.GetSessionByPID(own)", "session _32.Terminate"}
            << true;
        QTest::newRow("session manager refuses the log-out")
            << out << "" << QStringList {"gnome"} << "Anulowano" << QStringList {"gnome.Logout(1)"} << false;
        QTest::newRow("log-out with nobody to ask") << out << "" << none << "" << none << false;
    }
    void theRunningServicesChooseTheRoute()
    {
        QFETCH(TSessionRequest, request);
        QFETCH(QString, logindAnswer);
        QFETCH(QStringList, managers);
        QFETCH(QString, refuseWith);
        QFETCH(QStringList, expectedCalls);
        QFETCH(bool, accepted);

        std::vector<std::unique_ptr<TPlayedService>> services;
        // logind goes on the system bus with both its manager object and its session object.
        if (!logindAnswer.isEmpty()) {
            auto* manager = new TPlayedLogind;
            manager->can = logindAnswer;
            services.push_back(std::make_unique<TPlayedService>(
                systemBus->address, "org.freedesktop.login1",
                QList<QPair<QString, QObject*>> {{"/org/freedesktop/login1", manager},
                                                 {"/org/freedesktop/login1/session/_32", new TPlayedLogindSession}}));
        }
        // Names other than gnome, kde and xfce are skipped.
        for (const QString& name : managers) {
            if (name == "gnome")
                services.push_back(std::make_unique<TPlayedService>(
                    sessionBus->address, "org.gnome.SessionManager",
                    QList<QPair<QString, QObject*>> {{"/org/gnome/SessionManager", new TPlayedGnome}}));
            if (name == "kde")
                services.push_back(
                    std::make_unique<TPlayedService>(sessionBus->address, "org.kde.Shutdown",
                                                     QList<QPair<QString, QObject*>> {{"/Shutdown", new TPlayedKde}}));
            if (name == "xfce")
                services.push_back(std::make_unique<TPlayedService>(
                    sessionBus->address, "org.xfce.SessionManager",
                    QList<QPair<QString, QObject*>> {{"/org/xfce/SessionManager", new TPlayedXfce}}));
        }
        // Set after the services exist and before asking. CanPowerOff, CanReboot and
        // GetSessionByPID never reach Finish, so the refusal falls only on the action call.
        refusal = refuseWith;

        const std::optional<TSessionAnswer> answer = Ask(request, systemBus->address, sessionBus->address);
        // Ask returns nothing when no answer came, when more than one came, or when the answer
        // came before Request returned.
        QVERIFY(answer);
        QCOMPARE(calls, expectedCalls);
        QCOMPARE(answer->Accepted, accepted);
        if (!refuseWith.isEmpty())
            QCOMPARE(answer->Reason, refuseWith);
        if (!accepted)
            QVERIFY(!answer->Reason.isEmpty());
        // The reason must contain "no" between the low and high double quotation marks.
        if (logindAnswer == "no")
            QVERIFY2(answer->Reason.contains("\u201Eno\u201D"), qPrintable(answer->Reason));
        // An empty marks folder shows that no service was started by activation during the row.
        QVERIFY2(QDir(marks.path()).isEmpty(), "a service was started by asking it");
    }

    void withoutBusesEverythingIsRefused_data()
    {
        QTest::addColumn<TSessionRequest>("request");
        QTest::newRow("power off") << TSessionRequest::PowerOff;
        QTest::newRow("log out") << TSessionRequest::LogOut;
    }
    void withoutBusesEverythingIsRefused()
    {
        QFETCH(TSessionRequest, request);
        // A socket path in the marks folder where no bus listens, so both connections fail; the
        // control must still give one refusing answer.
        const QString nowhere = "unix:path=" + marks.path() + "/nie-ma-magistrali";
        const std::optional<TSessionAnswer> answer = Ask(request, nowhere, nowhere);
        QVERIFY(answer);
        QVERIFY(!answer->Accepted);
        QVERIFY(!answer->Reason.isEmpty());
    }

private:
    // Asks through connections of the control's own and waits for its one answer, which must come later.
    static std::optional<TSessionAnswer> Ask(TSessionRequest request, const QString& system, const QString& session)
    {
        // Each call gets new connection names, so a connection is never opened under a name left
        // over from an earlier row.
        static int count = 0;
        const QString systemName = QStringLiteral("control-system-%1").arg(++count);
        const QString sessionName = QStringLiteral("control-session-%1").arg(count);
        std::optional<TSessionAnswer> answer;
        int answers = 0;
        {
            TDBusSessionControl control(QDBusConnection::connectToBus(system, systemName),
                                        QDBusConnection::connectToBus(session, sessionName));
            bool returned = false, answeredInside = false;
            // answeredInside becomes true when the callback runs before Request has returned.
            // answers counts every call of the callback.
            control.Request(request, [&](const TSessionAnswer& given) {
                answeredInside = !returned;
                answer = given;
                ++answers;
            });
            returned = true;
            (void)QTest::qWaitFor([&] { return answer.has_value(); }, 10000);
            QTest::qWait(50);
            // An answer given synchronously from inside Request makes the result empty.
            if (answeredInside)
                answers = 0;
        }
        // The control is destroyed at the end of the block above, before its connections are
        // dropped by name.
        QDBusConnection::disconnectFromBus(systemName);
        QDBusConnection::disconnectFromBus(sessionName);
        return answers == 1 ? answer : std::nullopt;
    }

    QTemporaryDir systemServices, sessionServices, marks;
    std::unique_ptr<TPrivateBus> systemBus, sessionBus;
};

QTEST_GUILESS_MAIN(TestDBusSessionControl)
#include "test_dbussessioncontrol.moc"
