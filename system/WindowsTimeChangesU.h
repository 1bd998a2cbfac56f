#pragma once
// The time changes on Windows: WM_TIMECHANGE when the clock was set and WM_POWERBROADCAST with
// PBT_APMRESUMEAUTOMATIC on resume. Windows sends both only to top-level windows, so the service has a hidden
// top-level window of its own (a message-only window would hear neither).

#include "system/TimeChangesU.h"

class TWindowsTimeChanges final : public TTimeChanges
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TWindowsTimeChanges)

public:
    explicit TWindowsTimeChanges(QObject* parent = nullptr);
    ~TWindowsTimeChanges() override;

    // Whether the hidden window could be made; without it the service stays silent.
    bool Listens() const { return window_ != nullptr; }
    // What the window does with a message that reached it; public for the service's tests.
    void Hear(unsigned message, quintptr wParam);

private:
    void* window_ = nullptr;
};
