#pragma once
// Whether the desktop has a notification area that can show the program's icon: a StatusNotifier host (the
// panels of KDE, of most Wayland desktops, of GNOME with its extension) or an X11 system tray. At log-in the
// panel often starts after the program, and a panel may go and come back while it runs.

#include <QObject>

#include <memory>

class TNotificationArea : public QObject
{
    Q_OBJECT

public:
    virtual bool Present() const = 0;

signals:
    // Present() has changed.
    void PresentChanged(bool present);
};

// The service in use: the desktop's unless a test installed another (not owned; nullptr restores it).
TNotificationArea& NotificationArea();
void SetNotificationArea(TNotificationArea* area);

// The notification area of the platform the program runs on; each platform's file defines it.
std::unique_ptr<TNotificationArea> CreatePlatformNotificationArea();
