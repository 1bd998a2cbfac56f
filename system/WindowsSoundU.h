#pragma once
// The alert on Windows: the WAV embedded under ":/sounds/", played from memory by the system's own player,
// which needs no module and no sound server of the program's.

#include "system/SoundU.h"

#include <QByteArray>

class TWindowsSound final : public TSound
{
public:
    ~TWindowsSound() override;
    void PlayAlert() override;

private:
    // Read at the first alert and kept: the system plays from it while the program goes on.
    QByteArray wave_;
};
