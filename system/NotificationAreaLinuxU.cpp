// The notification area on Linux: a StatusNotifier host, told by the watcher on the session bus, or an X11
// system tray, told by the owner of the screen's tray selection. Qt is never asked: it decides only once per
// process whether a StatusNotifier host exists, and a host that comes later would never be used.

#include "system/NotificationAreaU.h"
#include "system/X11AtomsU.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QTimer>

#include <cstdlib>
#include <xcb/xcb.h>

namespace {
const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
constexpr int trayPollMs = 1000;

// The owner of _NET_SYSTEM_TRAY_S<screen>, asked once a second: the X11 tray announces itself only to
// clients that listen to the root window's messages, which Qt keeps to itself.
class TX11Tray
{
public:
    explicit TX11Tray(xcb_connection_t* connection) : connection_(connection)
    {
        const QByteArray display = qgetenv("DISPLAY");
        const qsizetype dot = display.lastIndexOf('.');
        const QByteArray screen = dot > display.lastIndexOf(':') ? display.mid(dot + 1) : QByteArray("0");
        const QByteArray name = "_NET_SYSTEM_TRAY_S" + screen;
        selection_ = InternAtoms(connection_, {name}).front();
    }

    bool Present() const
    {
        if (selection_ == XCB_ATOM_NONE)
            return false;
        xcb_get_selection_owner_reply_t* reply
            = xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection_), nullptr);
        const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
        free(reply);
        return owned;
    }

private:
    xcb_connection_t* connection_;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
};

class TLinuxNotificationArea final : public TNotificationArea
{
    Q_OBJECT

public:
    TLinuxNotificationArea()
        : bus_(QDBusConnection::sessionBus()), watcher_(watcherService, bus_, QDBusServiceWatcher::WatchForOwnerChange)
    {
        if (xcb_connection_t* connection = X11Connection()) {
            x11Tray_ = std::make_unique<TX11Tray>(connection);
            x11Present_ = x11Tray_->Present();
            connect(&poll_, &QTimer::timeout, this, [this] {
                x11Present_ = x11Tray_->Present();
                Update();
            });
            poll_.start(trayPollMs);
        }
        present_ = x11Present_;
        if (!bus_.isConnected())
            return;
        connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this, &TLinuxNotificationArea::AskWatcher);
        bus_.connect(watcherService, watcherPath, watcherService, QStringLiteral("StatusNotifierHostRegistered"), this,
                     SLOT(AskWatcher()));
        bus_.connect(watcherService, watcherPath, watcherService, QStringLiteral("StatusNotifierHostUnregistered"),
                     this, SLOT(AskWatcher()));
        AskWatcher();
    }

    bool Present() const override { return present_; }

private slots:
    // Reads IsStatusNotifierHostRegistered; no watcher (or no answer) means no host.
    void AskWatcher()
    {
        QDBusMessage get = QDBusMessage::createMethodCall(
            watcherService, watcherPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << watcherService << QStringLiteral("IsStatusNotifierHostRegistered");
        // Only the latest question counts: an older answer may come after a newer one.
        const int question = ++questions_;
        auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(get), this);
        connect(call, &QDBusPendingCallWatcher::finished, this, [this, call, question] {
            call->deleteLater();
            if (question != questions_)
                return;
            const QDBusPendingReply<QDBusVariant> reply = *call;
            hostPresent_ = !reply.isError() && reply.value().variant().toBool();
            Update();
        });
    }

private:
    void Update()
    {
        const bool present = hostPresent_ || x11Present_;
        if (present == present_)
            return;
        present_ = present;
        emit PresentChanged(present);
    }

    QDBusConnection bus_;
    QDBusServiceWatcher watcher_;
    std::unique_ptr<TX11Tray> x11Tray_;
    QTimer poll_;
    int questions_ = 0;
    bool hostPresent_ = false;
    bool x11Present_ = false;
    bool present_ = false;
};
}

std::unique_ptr<TNotificationArea> CreatePlatformNotificationArea()
{
    return std::make_unique<TLinuxNotificationArea>();
}

#include "NotificationAreaLinuxU.moc"
