/*
 * Carries a power-off, reboot or log-out request over D-Bus as a chain of asynchronous calls.
 * Request lists the names owned now on the system bus, then on the session bus, notes whether
 * logind runs and which session manager is found first, and hands that route to Route. Log-out
 * goes to the manager or to logind's own-session path; power requests pass logind's permission
 * check in AskLogind before Carry sends them. Each path ends by calling done once, never before
 * Request has returned.
 */
#include "system/DBusSessionControlU.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QTimer>

#include <array>

namespace {
const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString logindPath = QStringLiteral("/org/freedesktop/login1");
const QString logindManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString logindSession = QStringLiteral("org.freedesktop.login1.Session");

const QString noService = QStringLiteral("nie działa ani menedżer sesji, ani usługa logind");

constexpr int queryTimeout = -1; // the bus's default
// A shutdown may wait for the user to authorise it, or for programs with unsaved work to let it go.
constexpr int requestTimeout = 10 * 60 * 1000;

// A method name with the fixed arguments sent with it.
struct TMethod
{
    QString name;
    QVariantList arguments;
};

// How one desktop session manager is reached on the session bus, and which method carries each
// request.
struct TSessionManager
{
    QString service;
    QString path;
    QString interface;
    TMethod powerOff;
    TMethod reboot;
    TMethod logOut;

    // LogOut leaves the switch and falls to the final return, which also catches any value outside
    // the enum.
    const TMethod& For(TSessionRequest request) const
    {
        switch (request) {
        case TSessionRequest::PowerOff:
            return powerOff;
        case TSessionRequest::Reboot:
            return reboot;
        case TSessionRequest::LogOut:
            break;
        }
        return logOut;
    }
};

// In the order they are looked for. GNOME's log-out without its own confirmation (our countdown was one);
// Xfce's requests let programs save their work.
const std::array<TSessionManager, 3>& SessionManagers()
{
    // clang-format off
    static const std::array<TSessionManager, 3> managers {{
        {QStringLiteral("org.gnome.SessionManager"), QStringLiteral("/org/gnome/SessionManager"),
         QStringLiteral("org.gnome.SessionManager"),
         {QStringLiteral("RequestShutdown"), {}}, {QStringLiteral("RequestReboot"), {}},
         {QStringLiteral("Logout"), {QVariant::fromValue(1u)}}},
        {QStringLiteral("org.kde.Shutdown"), QStringLiteral("/Shutdown"), QStringLiteral("org.kde.Shutdown"),
         {QStringLiteral("logoutAndShutdown"), {}}, {QStringLiteral("logoutAndReboot"), {}},
         {QStringLiteral("logout"), {}}},
        {QStringLiteral("org.xfce.SessionManager"), QStringLiteral("/org/xfce/SessionManager"),
         QStringLiteral("org.xfce.Session.Manager"),
         {QStringLiteral("Shutdown"), {true}}, {QStringLiteral("Restart"), {true}},
         {QStringLiteral("Logout"), {false, true}}},
    }};
    // clang-format on
    return managers;
}

QString ErrorText(const QDBusMessage& reply)
{
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

// An error reply fails with its text; any other reply counts as success with an empty text.
void Answer(const std::function<void(const TSessionAnswer&)>& done, const QDBusMessage& reply)
{
    if (reply.type() == QDBusMessage::ErrorMessage)
        done({false, ErrorText(reply)});
    else
        done({true, {}});
}
}

TDBusSessionControl::TDBusSessionControl(const QDBusConnection& systemBus, const QDBusConnection& sessionBus)
    : systemBus_(systemBus), sessionBus_(sessionBus)
{
}

void TDBusSessionControl::Call(const QDBusConnection& bus, const QString& service, const QString& path,
                               const QString& interface, const QString& method, const QVariantList& arguments,
                               int timeout, const TReply& reply)
{
    // The error is delivered by a zero-delay timer so that reply, like a real answer, runs only
    // after Call has returned.
    if (!bus.isConnected()) {
        // Qt gives no answer at all for a call on a bus it could not reach.
        QTimer::singleShot(0, this, [reply] {
            reply(QDBusMessage::createError(QDBusError::Disconnected,
                                            QStringLiteral("brak połączenia z magistralą D-Bus")));
        });
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    // With auto-start off, a call to a service that is not running fails instead of launching it.
    call.setAutoStartService(false);
    // The watcher reports even a call that failed at once only from the event loop.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, timeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, reply] {
        // Deletion is deferred, so the watcher's reply can still be read on the next line.
        watcher->deleteLater();
        reply(watcher->reply());
    });
}

// Any error or empty reply gives an empty list, so a bus that cannot be asked looks like one on
// which nothing runs.
void TDBusSessionControl::ListNames(const QDBusConnection& bus, const std::function<void(const QStringList&)>& names)
{
    // Only the names that are owned now; a service that could be started on demand does not count.
    Call(bus, QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
         QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames"), {}, queryTimeout,
         [names](const QDBusMessage& reply) {
             const bool listed = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
             names(listed ? reply.arguments().constFirst().toStringList() : QStringList());
         });
}

void TDBusSessionControl::Request(TSessionRequest request, std::function<void(const TSessionAnswer&)> done)
{
    // The two buses are asked one after the other; done moves into the first closure and is copied
    // into the second.
    ListNames(systemBus_, [this, request, done = std::move(done)](const QStringList& systemNames) {
        ListNames(sessionBus_, [this, request, done, systemNames](const QStringList& sessionNames) {
            // The loop keeps the first entry of SessionManagers() whose name is owned: with KDE's
            // and Xfce's names both listed, manager becomes 1.
            TRoute route {request, -1, systemNames.contains(logindService), done};
            for (size_t i = 0; i < SessionManagers().size() && route.manager < 0; ++i) {
                if (sessionNames.contains(SessionManagers()[i].service))
                    route.manager = int(i);
            }
            Route(route);
        });
    });
}

void TDBusSessionControl::Route(const TRoute& route)
{
    // Log-out never asks logind's permission: a running manager takes it, else logind ends this
    // process's session, else it fails.
    if (route.request == TSessionRequest::LogOut) {
        if (route.manager >= 0)
            Carry(route, false);
        else if (route.logind)
            TerminateOwnSession(route);
        else
            route.done({false, noService});
        return;
    }
    // With logind present a power request is checked first even when a manager will carry it;
    // without logind, Carry tries the manager alone.
    if (route.logind)
        AskLogind(route);
    else
        Carry(route, false);
}

void TDBusSessionControl::AskLogind(const TRoute& route)
{
    // Anything but PowerOff asks CanReboot, since log-out never reaches this method.
    const QString method
        = route.request == TSessionRequest::PowerOff ? QStringLiteral("CanPowerOff") : QStringLiteral("CanReboot");
    Call(systemBus_, logindService, logindPath, logindManager, method, {}, queryTimeout,
         [this, route](const QDBusMessage& reply) {
             if (reply.type() == QDBusMessage::ErrorMessage) {
                 route.done({false, ErrorText(reply)});
                 return;
             }
             const QString answer = reply.arguments().value(0).toString();
             // A challenge means the user must authorise, so the logind call is made interactive;
             // any other answer, such as no or an empty one, fails with it quoted.
             if (answer == QLatin1String("yes") || answer == QLatin1String("challenge"))
                 Carry(route, answer == QLatin1String("challenge"));
             else
                 route.done({false, QStringLiteral("system na to nie zezwala (logind: \u201E%1\u201D)").arg(answer)});
         });
}

void TDBusSessionControl::Carry(const TRoute& route, bool interactive)
{
    const auto done = route.done;
    const auto answer = [done](const QDBusMessage& reply) { Answer(done, reply); };
    // The manager wins over logind when both run, and then interactive is not used; logind gets it
    // as its only argument.
    if (route.manager >= 0) {
        const TSessionManager& manager = SessionManagers()[size_t(route.manager)];
        const TMethod& method = manager.For(route.request);
        Call(sessionBus_, manager.service, manager.path, manager.interface, method.name, method.arguments,
             requestTimeout, answer);
    } else if (route.logind) {
        const QString method
            = route.request == TSessionRequest::PowerOff ? QStringLiteral("PowerOff") : QStringLiteral("Reboot");
        Call(systemBus_, logindService, logindPath, logindManager, method, {interactive}, requestTimeout, answer);
    } else {
        done({false, noService});
    }
}

// Finds the logind session that holds this process by its PID, then calls Terminate on that
// session object.
void TDBusSessionControl::TerminateOwnSession(const TRoute& route)
{
    const auto done = route.done;
    Call(systemBus_, logindService, logindPath, logindManager, QStringLiteral("GetSessionByPID"),
         {QVariant::fromValue(quint32(QCoreApplication::applicationPid()))}, queryTimeout,
         [this, done](const QDBusMessage& reply) {
             // A failed call and a reply without a path both leave session empty; only the former
             // reports the bus's error text.
             const QString session = reply.type() == QDBusMessage::ReplyMessage
                 ? qvariant_cast<QDBusObjectPath>(reply.arguments().value(0)).path()
                 : QString();
             if (session.isEmpty()) {
                 const bool refused = reply.type() == QDBusMessage::ErrorMessage;
                 done({false, refused ? ErrorText(reply) : QStringLiteral("logind nie zna sesji tego programu")});
                 return;
             }
             // The returned object path is the target, and Terminate belongs to the session
             // interface, not the manager.
             Call(systemBus_, logindService, session, logindSession, QStringLiteral("Terminate"), {}, requestTimeout,
                  [done](const QDBusMessage& answer) { Answer(done, answer); });
         });
}
