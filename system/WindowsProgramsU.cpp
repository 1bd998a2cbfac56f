/*
 * Starts files through the shell and closes programs by posting WM_CLOSE to the main windows of
 * every other copy in this session, then reports after a grace timer. Close keeps the copies'
 * process handles open from enumeration until the timer fires, sharing them with the timer's
 * callback, which counts the survivors and closes every handle. done is only called from the event
 * loop, never inside Close.
 */
#include "system/WindowsProgramsU.h"

#include "base/WindowsErrorU.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <memory>
#include <vector>

// windows.h first: the other system headers build on it.
#include <windows.h>

#include <shellapi.h>
#include <tlhelp32.h>

namespace {
// On success size holds the characters written without the terminator; on failure the result is an
// empty string, which does not match the absolute path sought.
QString ImagePath(HANDLE process)
{
    wchar_t path[MAX_PATH * 4];
    DWORD size = DWORD(std::size(path));
    return QueryFullProcessImageNameW(process, 0, path, &size) ? QString::fromWCharArray(path, int(size)) : QString();
}

// The running processes of this session, other than this one, whose program is the file at path; each held
// open, so its end can be seen and its number is never taken by another process meanwhile.
std::vector<HANDLE> RunningCopies(const QString& path)
{
    std::vector<HANDLE> copies;
    // Both sides are absolute and in native separators, and are compared without regard to case.
    const QString wanted = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    DWORD ownSession = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &ownSession);
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return copies;
    PROCESSENTRY32W entry {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        DWORD session = 0;
        // This process, and any process whose session cannot be read or differs from ours, is
        // skipped.
        if (entry.th32ProcessID == GetCurrentProcessId() || !ProcessIdToSessionId(entry.th32ProcessID, &session)
            || session != ownSession)
            continue;
        // SYNCHRONIZE is what lets StillRunning wait on the handle; a process that cannot be
        // opened with these rights is skipped.
        const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, entry.th32ProcessID);
        if (!process)
            continue;
        // A matching handle is kept for the caller to close; any other is closed at once.
        if (ImagePath(process).compare(wanted, Qt::CaseInsensitive) == 0)
            copies.push_back(process);
        else
            CloseHandle(process);
    }
    CloseHandle(snapshot);
    return copies;
}

// Passed to the window callback through EnumWindows' LPARAM; Asked counts the windows posted to.
struct TCloseRequest
{
    DWORD Pid;
    int Asked;
};

BOOL CALLBACK AskWindowToClose(HWND window, LPARAM data)
{
    auto* request = reinterpret_cast<TCloseRequest*>(data);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // Only visible windows without an owner count: hidden helper windows and owned dialogs are
    // left for the main window to handle.
    if (pid == request->Pid && IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) {
        // Posted, not sent, so a hung window cannot block this thread.
        PostMessageW(window, WM_CLOSE, 0, 0);
        ++request->Asked;
    }
    // Returning TRUE keeps the enumeration going over every top-level window.
    return TRUE;
}

bool StillRunning(HANDLE process)
{
    // A zero timeout only polls: WAIT_TIMEOUT means the process has not ended; any other result,
    // including a failed wait, counts as ended.
    return WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
}
}

TWindowsPrograms::TWindowsPrograms(int graceMs) : graceMs_(graceMs) { }

QString TWindowsPrograms::Start(const QString& path)
{
    const QFileInfo file(path);
    // An empty result means the start succeeded; otherwise the text says why it did not.
    if (!file.exists())
        return QStringLiteral("plik nie istnieje");
    const std::wstring target = QDir::toNativeSeparators(file.absoluteFilePath()).toStdWString();
    const std::wstring folder = QDir::toNativeSeparators(file.absolutePath()).toStdWString();
    SHELLEXECUTEINFOW start {};
    start.cbSize = sizeof start;
    // NOASYNC makes the call finish before returning; NO_UI suppresses the shell's error dialog,
    // leaving the error to GetLastError.
    start.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    start.lpFile = target.c_str();
    start.lpDirectory = folder.c_str();
    start.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&start) ? QString() : WindowsErrorText(GetLastError());
}

void TWindowsPrograms::Close(const QString& path, std::function<void(const TCloseOutcome&)> done)
{
    // Shared so the copied lambda and this function refer to the same handles.
    auto copies = std::make_shared<std::vector<HANDLE>>(RunningCopies(path));
    for (HANDLE process : *copies) {
        TCloseRequest request {GetProcessId(process), 0};
        EnumWindows(AskWindowToClose, reinterpret_cast<LPARAM>(&request));
    }
    // Without copies done comes on the next event-loop turn; for example, two copies of which one
    // ends within the grace period give {2, 1}.
    const int wait = copies->empty() ? 0 : graceMs_;
    // Tied to this object, so the callback runs in its thread and is not run once the object is
    // destroyed.
    QTimer::singleShot(wait, this, [copies, done = std::move(done)] {
        TCloseOutcome outcome {int(copies->size()), 0};
        for (HANDLE process : *copies) {
            outcome.StillRunning += StillRunning(process) ? 1 : 0;
            CloseHandle(process);
        }
        done(outcome);
    });
}
