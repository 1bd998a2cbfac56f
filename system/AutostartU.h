#pragma once
// Starting the program at log-in. The check mark in the tray menu follows what the desktop really holds.

#include <QString>

#include <memory>

class TAutostart
{
public:
    virtual ~TAutostart() = default;
    // Whether the desktop starts the program at log-in. Throws EError when that cannot be told.
    virtual bool IsEnabled() = 0;
    // Creates or replaces the entry so that log-in starts programPath. Throws EError on failure.
    virtual void Enable(const QString& programPath) = 0;
    // Removes the entry; a missing entry is no error. Throws EError on failure.
    virtual void Disable() = 0;
};

// The service in use: the desktop's unless a test installed another (not owned; nullptr restores it).
TAutostart& Autostart();
void SetAutostart(TAutostart* autostart);

// The desktop's own autostart; each platform's file defines it.
std::unique_ptr<TAutostart> CreatePlatformAutostart();
