#pragma once
// The alert "PRZYPOMNIENIE": two soft bell strikes, the second a major third below the first.

#include <QByteArray>

// The whole WAV file: uncompressed PCM, 16-bit, 44.1 kHz, stereo, a little over two seconds.
QByteArray ChimeWave();
