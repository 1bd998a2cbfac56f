#pragma once
// The alert sound "PRZYPOMNIENIE" that reminders, ringing date notes and the countdown play.

class TSound
{
public:
    virtual ~TSound() = default;
    // Plays the alert once and returns at once; an alert still playing is cut off and starts again.
    // Without a sound server or an output device the alert is simply not heard: nothing waits and
    // nothing is reported.
    virtual void PlayAlert() = 0;
};

// The sound in use; a silent one until the program or a test installs another.
TSound& Sound();
// Installs a sound (not owned); nullptr restores the silent one.
void SetSound(TSound* sound);
