#pragma once
// Asks the desktop to open a web address or a "mailto:" link in the user's own program.

#include <QUrl>

class TShell
{
public:
    virtual ~TShell() = default;
    // Returns false when the desktop could not start anything for it.
    virtual bool Open(const QUrl& url) = 0;
};

// The service in use: the desktop's unless a test installed another (not owned; nullptr restores it).
TShell& Shell();
void SetShell(TShell* shell);
