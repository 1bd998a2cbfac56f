/*
 * Turns clock and resume broadcasts into the TTimeChanges signals through a hidden top-level
 * window. The window keeps a pointer to its service in GWLP_USERDATA and hands it every message;
 * the destructor destroys the window so no message reaches a service that is gone.
 */
#include "system/WindowsTimeChangesU.h"

#include <windows.h>

namespace {
const wchar_t windowClass[] = L"StickoraTimeChanges";

LRESULT CALLBACK TimeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages sent during creation arrive before the pointer is stored and go only to the default
    // procedure.
    if (auto* service = reinterpret_cast<TWindowsTimeChanges*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        service->Hear(message, wParam);
    // Every message, heard or not, still gets default handling.
    return DefWindowProcW(window, message, wParam, lParam);
}
}

TWindowsTimeChanges::TWindowsTimeChanges(QObject* parent) : TTimeChanges(parent)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW kind {};
    kind.lpfnWndProc = TimeWindowProc;
    kind.hInstance = instance;
    kind.lpszClassName = windowClass;
    RegisterClassW(&kind); // fails harmlessly when a second service registers it again
    const HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, windowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                        instance, nullptr);
    // On failure window_ stays null, so Listens reports false and no signal is ever emitted.
    if (!window)
        return;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    window_ = window;
}

TWindowsTimeChanges::~TWindowsTimeChanges()
{
    if (window_)
        DestroyWindow(static_cast<HWND>(window_));
}

void TWindowsTimeChanges::Hear(unsigned message, quintptr wParam)
{
    // Only the automatic resume is used; suspend and the other power events are ignored.
    if (message == WM_TIMECHANGE)
        emit ClockChanged();
    else if (message == WM_POWERBROADCAST && wParam == PBT_APMRESUMEAUTOMATIC)
        emit Resumed();
}
