#pragma once
// Ending the session on Windows by the system's own calls, never by a command: shut down and restart with
// InitiateShutdownW, not forced, so programs with unsaved work can ask the user; log off with ExitWindowsEx.
// The shutdown right, which a user holds but has switched off, is switched on first.

#include "system/SessionControlU.h"

class TWindowsSessionControl final : public TSessionControl
{
public:
    void Request(TSessionRequest request, std::function<void(const TSessionAnswer&)> done) override;
};
