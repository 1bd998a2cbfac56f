#pragma once
// Autostart on freedesktop desktops: the entry $XDG_CONFIG_HOME/autostart/stickora.desktop
// (~/.config/autostart when XDG_CONFIG_HOME is unset or not absolute).

#include "system/AutostartU.h"

class TXdgAutostart final : public TAutostart
{
public:
    bool IsEnabled() override;
    void Enable(const QString& programPath) override;
    void Disable() override;

    // Where the entry lives, read from the environment at each call.
    static QString EntryPath();
};
