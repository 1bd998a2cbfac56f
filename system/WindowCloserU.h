#pragma once
// Asks the windows of another program to close, as their own close buttons would, so it can save its work.

#include <QtGlobal>

#include <memory>

class TWindowCloser
{
public:
    virtual ~TWindowCloser() = default;
    // Asks every top-level window of the process to close; returns how many were asked.
    virtual int CloseWindowsOf(qint64 pid) = 0;
};

// The window system's: on X11 through the window manager, elsewhere none (nullptr).
std::unique_ptr<TWindowCloser> CreatePlatformWindowCloser();
