#include "system/SoundU.h"

namespace {
// For tools and tests that have no reason to make a noise.
class TSilentSound final : public TSound
{
public:
    void PlayAlert() override { }
};

TSilentSound silent;
TSound* current = &silent;
}

TSound& Sound()
{
    return *current;
}

void SetSound(TSound* sound)
{
    current = sound ? sound : &silent;
}
