#pragma once
// The alert played through Qt Multimedia from the WAV embedded under ":/sounds/".

#include "system/SoundU.h"

#include <memory>

class QSoundEffect;

class TQtSound final : public TSound
{
public:
    TQtSound();
    ~TQtSound() override;

    void PlayAlert() override;

private:
    // Made at the first alert, never at start: a program started at log-in can come up before the sound
    // server, and Qt Multimedia looks for the server only once, when it is first used.
    std::unique_ptr<QSoundEffect> effect_;
};
