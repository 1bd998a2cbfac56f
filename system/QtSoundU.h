#pragma once
// The alert played through Qt Multimedia from the WAV embedded under ":/sounds/". Qt Multimedia lives in the
// sound module (system/SoundModuleU.h), which is loaded at the first alert.

#include "system/SoundU.h"

#include <memory>

class TSoundPlayer;

class TQtSound final : public TSound
{
public:
    TQtSound();
    ~TQtSound() override;

    void PlayAlert() override;

private:
    // Loads the module and makes the player. A missing or broken module leaves no player: reported here, once,
    // and never tried again, so every later alert is simply not heard.
    void Load();

    // Loaded at the first alert, never at start: a program started at log-in can come up before the sound
    // server, and Qt Multimedia looks for the server only once, when it is first used.
    bool tried_ = false;
    std::unique_ptr<TSoundPlayer> player_;
};
