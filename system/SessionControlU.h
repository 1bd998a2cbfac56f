#pragma once
// Ends the user's session: shuts the computer down, restarts it or logs the user off. The request goes to the
// desktop's session manager when one runs, so programs with unsaved work can ask the user first; the answer
// comes later and never blocks the caller.

#include <QString>

#include <functional>

enum class TSessionRequest { PowerOff, Reboot, LogOut };

struct TSessionAnswer
{
    bool Accepted = false; // the system took the request; the session's end may still be cancelled
    QString Reason; // why it was refused, in words for the user
};

class TSessionControl
{
public:
    virtual ~TSessionControl() = default;
    // Calls done once with the answer, always later from the event loop, never from inside Request.
    virtual void Request(TSessionRequest request, std::function<void(const TSessionAnswer&)> done) = 0;
};

// Installs the service (not owned); nullptr restores the fallback, which refuses every request.
void SetSessionControl(TSessionControl* control);
TSessionControl& SessionControl();
