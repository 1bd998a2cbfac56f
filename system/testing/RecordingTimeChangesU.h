#pragma once
// A time-change service that tests drive: they announce a resume or a clock change; it counts who listens.
// Installed for as long as it lives.

#include "system/TimeChangesU.h"

class TRecordingTimeChanges final : public TTimeChanges
{
public:
    TRecordingTimeChanges() { SetTimeChanges(this); }
    ~TRecordingTimeChanges() override { SetTimeChanges(nullptr); }

    void AnnounceResume() { emit Resumed(); }
    void AnnounceClockChange() { emit ClockChanged(); }
    int Listeners() const { return receivers(SIGNAL(Resumed())) + receivers(SIGNAL(ClockChanged())); }
};
