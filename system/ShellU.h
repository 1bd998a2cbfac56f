#pragma once
// Asks the desktop to open a web address or a "mailto:" link in the user's own program.

#include <QUrl>

#include <functional>
#include <memory>

class TShell
{
public:
    virtual ~TShell() = default;
    // Starts opening url and returns at once; couldNotOpen is called later, from the event loop, when the
    // desktop found no program for it or its program failed.
    virtual void Open(const QUrl& url, std::function<void()> couldNotOpen) = 0;
};

// The service in use: the desktop's unless a test installed another (not owned; nullptr restores it).
TShell& Shell();
void SetShell(TShell* shell);

// The desktop's own; each platform's file defines it.
std::unique_ptr<TShell> CreatePlatformShell();
