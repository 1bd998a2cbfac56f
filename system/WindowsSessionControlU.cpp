/*
 * Carries out log off, restart and power off through Win32 calls and reports each outcome through
 * the done callback with the system's error text on failure.
 */
#include "system/WindowsSessionControlU.h"

#include "base/WindowsErrorU.h"

#include <QTimer>

#include <windows.h>

namespace {
bool EnableShutdownRight()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return false;
    TOKEN_PRIVILEGES privileges {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    // AdjustTokenPrivileges succeeds even when the right is not held, leaving
    // ERROR_NOT_ALL_ASSIGNED in GetLastError, so success also requires ERROR_SUCCESS there.
    const bool enabled = LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid)
        && AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) && GetLastError() == ERROR_SUCCESS;
    CloseHandle(token);
    return enabled;
}

TSessionAnswer Ask(TSessionRequest request)
{
    // Planned, so the system's shutdown log does not report an unexpected end.
    const DWORD reason = SHTDN_REASON_MAJOR_OTHER | SHTDN_REASON_MINOR_OTHER | SHTDN_REASON_FLAG_PLANNED;
    // Logging off needs no shutdown right, so it goes straight to ExitWindowsEx.
    if (request == TSessionRequest::LogOut) {
        if (ExitWindowsEx(EWX_LOGOFF, reason))
            return {true, {}};
        return {false, WindowsErrorText(GetLastError())};
    }
    if (!EnableShutdownRight())
        return {false, WindowsErrorText(GetLastError())};
    const DWORD flags = request == TSessionRequest::Reboot ? SHUTDOWN_RESTART : SHUTDOWN_POWEROFF;
    // Returns its error code directly rather than through GetLastError; no force flag is passed,
    // and the grace period is zero seconds.
    const DWORD error = InitiateShutdownW(nullptr, nullptr, 0, flags, reason);
    return error == ERROR_SUCCESS ? TSessionAnswer {true, {}} : TSessionAnswer {false, WindowsErrorText(error)};
}
}

void TWindowsSessionControl::Request(TSessionRequest request, std::function<void(const TSessionAnswer&)> done)
{
    // The zero-delay timer defers the work to the event loop, so done is never called before
    // Request returns.
    QTimer::singleShot(0, [request, done = std::move(done)] { done(Ask(request)); });
}
