#pragma once
// Autostart on Windows: the value "Stickora" under the user's Run key holds the quoted program path. The
// Startup tab of the Task Manager switches such an entry off under Explorer's StartupApproved key without
// removing it; an entry switched off there does not count as on, and switching it on clears that mark.

#include "system/AutostartU.h"

class TWindowsAutostart final : public TAutostart
{
public:
    // The keys under HKEY_CURRENT_USER; tests give keys of their own.
    explicit TWindowsAutostart(
        const QString& runKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run"),
        const QString& approvedKey
        = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run"));

    bool IsEnabled() override;
    void Enable(const QString& programPath) override;
    void Disable() override;

private:
    QString runKey_;
    QString approvedKey_;
};
