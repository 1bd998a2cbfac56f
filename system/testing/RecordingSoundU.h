#pragma once
// Counts the alerts instead of playing them; installed for as long as it lives.

#include "system/SoundU.h"

class TRecordingSound final : public TSound
{
public:
    TRecordingSound() { SetSound(this); }
    ~TRecordingSound() override { SetSound(nullptr); }

    void PlayAlert() override { ++plays; }

    int plays = 0;
};
