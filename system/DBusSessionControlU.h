#pragma once
// Ends the session over D-Bus. Shutdown and restart first ask logind whether they are allowed; then the
// desktop's session manager gets the request when one runs on the session bus (GNOME-family, KDE, Xfce),
// otherwise logind carries it out. Log-off goes to the session manager, otherwise logind ends our own
// session. No service is ever started by asking it, and no command is run: a command run as root would
// pass every check of the bus.

#include "system/SessionControlU.h"

#include <QDBusConnection>
#include <QObject>

class QDBusMessage;

class TDBusSessionControl final : public QObject, public TSessionControl
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDBusSessionControl)

public:
    // The user's own buses unless others are given (tests give private ones).
    explicit TDBusSessionControl(const QDBusConnection& systemBus = QDBusConnection::systemBus(),
                                 const QDBusConnection& sessionBus = QDBusConnection::sessionBus());

    void Request(TSessionRequest request, std::function<void(const TSessionAnswer&)> done) override;

private:
    using TReply = std::function<void(const QDBusMessage&)>;
    using TDone = std::function<void(const TSessionAnswer&)>;

    struct TRoute
    {
        TSessionRequest request;
        int manager = -1; // index of the session manager that runs, or -1
        bool logind = false;
        TDone done;
    };

    // Calls a method without starting its service; reply gets the answer or the error, later.
    void Call(const QDBusConnection& bus, const QString& service, const QString& path, const QString& interface,
              const QString& method, const QVariantList& arguments, int timeout, const TReply& reply);
    void ListNames(const QDBusConnection& bus, const std::function<void(const QStringList&)>& names);

    void Route(const TRoute& route);
    void AskLogind(const TRoute& route);
    void Carry(const TRoute& route, bool interactive);
    void TerminateOwnSession(const TRoute& route);

    QDBusConnection systemBus_;
    QDBusConnection sessionBus_;
};
