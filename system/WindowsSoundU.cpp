#include "system/WindowsSoundU.h"

#include <QFile>

#include <windows.h>

TWindowsSound::~TWindowsSound()
{
    // The system must stop reading the memory before it goes.
    if (!wave_.isEmpty())
        PlaySoundW(nullptr, nullptr, 0);
}

void TWindowsSound::PlayAlert()
{
    if (wave_.isEmpty()) {
        QFile file(QStringLiteral(":/sounds/PRZYPOMNIENIE.wav"));
        if (!file.open(QIODevice::ReadOnly))
            return;
        wave_ = file.readAll();
    }
    // An alert still playing is cut off by the new one; without an output device nothing is heard and
    // nothing waits.
    PlaySoundW(reinterpret_cast<LPCWSTR>(wave_.constData()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}
