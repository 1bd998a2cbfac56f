#pragma once
// Which of Qt's window-system back ends the program asks for. Desktops with a Wayland session mostly offer
// X11 as well (Xwayland), and only there does a note get its stored place, its place beneath other windows
// and on every workspace: compositors honour an X11 client's requested position and window states, while a
// Wayland client may ask for none of them.

#include <QByteArray>

#include <functional>

// The value for QT_QPA_PLATFORM, or an empty array to leave Qt's own choice. X11 comes first on a Wayland
// session that offers an X display, Wayland where X11 cannot be opened; a choice the user made stands.
// variable reads one environment variable (empty when unset).
QByteArray ChosenQtPlatform(const std::function<QByteArray(const char*)>& variable);

// Applies ChosenQtPlatform to this process's environment before the application object exists, and
// returns whether it set anything.
bool ChooseQtPlatform();
