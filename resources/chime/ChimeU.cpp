#include "ChimeU.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {
constexpr int Rate = 44100;
constexpr int Channels = 2;
constexpr int BytesPerSample = 2;
constexpr double Length = 2.2; // seconds
constexpr double FadeOut = 0.15; // seconds at the end brought down to silence, so the sound ends without a click
constexpr double Peak = 0.6; // of full scale: loud enough to be noticed, with room below clipping

struct TStrike
{
    double start; // seconds
    double pitch; // Hz
    double pan; // 0 is left, 1 is right
};
// E5, then C5: a falling major third, the two strikes slightly apart in the stereo field.
constexpr TStrike Strikes[] = {{0.0, 659.25, 0.4}, {0.5, 523.25, 0.6}};

struct TPartial
{
    double ratio;
    double level;
    double decay; // per second
};
// Upper partials fade sooner than the fundamental, as on a small bell.
constexpr TPartial Partials[] = {{1.0, 1.0, 2.2}, {2.0, 0.35, 3.5}, {3.0, 0.12, 5.0}, {4.2, 0.05, 7.0}};

double Bell(double t, double pitch)
{
    if (t < 0)
        return 0;
    const double rise = std::min(1.0, t / 0.006); // a hard onset would click
    double value = 0;
    for (const TPartial& partial : Partials)
        value += partial.level * std::exp(-partial.decay * t)
            * std::sin(2 * std::numbers::pi * pitch * partial.ratio * t);
    return rise * value;
}

void AppendLittleEndian32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void AppendLittleEndian16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}
}

QByteArray ChimeWave()
{
    const int frames = int(Length * Rate);
    std::vector<double> samples(size_t(frames) * Channels);
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / Rate;
        const double fade = std::clamp((Length - t) / FadeOut, 0.0, 1.0);
        for (const TStrike& strike : Strikes) {
            const double value = fade * Bell(t - strike.start, strike.pitch);
            samples[size_t(i) * 2] += value * (1 - strike.pan);
            samples[size_t(i) * 2 + 1] += value * strike.pan;
        }
    }
    double loudest = 0;
    for (double sample : samples)
        loudest = std::max(loudest, std::abs(sample));
    const double scale = Peak * 32767 / loudest;

    const quint32 dataSize = quint32(samples.size()) * BytesPerSample;
    QByteArray wave;
    wave.reserve(44 + int(dataSize));
    wave.append("RIFF");
    AppendLittleEndian32(wave, 36 + dataSize);
    wave.append("WAVE");
    wave.append("fmt ");
    AppendLittleEndian32(wave, 16);
    AppendLittleEndian16(wave, 1); // PCM
    AppendLittleEndian16(wave, Channels);
    AppendLittleEndian32(wave, Rate);
    AppendLittleEndian32(wave, Rate * Channels * BytesPerSample);
    AppendLittleEndian16(wave, Channels * BytesPerSample);
    AppendLittleEndian16(wave, 8 * BytesPerSample);
    wave.append("data");
    AppendLittleEndian32(wave, dataSize);
    for (double sample : samples)
        AppendLittleEndian16(wave, quint16(qint16(std::lround(sample * scale))));
    return wave;
}
