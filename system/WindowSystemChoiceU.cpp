/*
 * Decides QT_QPA_PLATFORM from environment variables read through a callable, and writes the
 * decision into this process's environment only when there is one to make.
 */
#include "system/WindowSystemChoiceU.h"

#include <QtGlobal>

QByteArray ChosenQtPlatform(const std::function<QByteArray(const char*)>& variable)
{
    // For example, DISPLAY set with WAYLAND_DISPLAY set gives "xcb;wayland"; DISPLAY set without
    // either Wayland sign gives empty, as does DISPLAY unset.
    if (!variable("QT_QPA_PLATFORM").isEmpty() || variable("DISPLAY").isEmpty())
        return {};
    const bool waylandSession
        = !variable("WAYLAND_DISPLAY").isEmpty() || variable("XDG_SESSION_TYPE") == QByteArrayLiteral("wayland");
    return waylandSession ? QByteArrayLiteral("xcb;wayland") : QByteArray();
}

bool ChooseQtPlatform()
{
    const QByteArray platform = ChosenQtPlatform([](const char* name) { return qgetenv(name); });
    if (platform.isEmpty())
        return false;
    qputenv("QT_QPA_PLATFORM", platform);
    return true;
}
