#pragma once

#include <cmath>
#include <vector>

// A dense grid of test tones over the audio band, each an exact odd number of
// periods in the analysis length (65,536 samples). Its output is then exactly
// periodic in that length, every component falls on a bin of the FFT, and no
// alias can land on a harmonic's bin: a harmonic h of the tone at odd bin k
// folds to |h k - m N|, which would equal another harmonic's h' k only if
// N = 65,536 divided h - h' or h + h', that is, for harmonics past the 65,000th.
namespace ToneGrid
{
constexpr int analysisLength = 65536;

struct Tone
{
    int bin;            // periods in analysisLength, odd
    double sampleRate;

    double hz() const noexcept { return bin * sampleRate / analysisLength; }
};

inline Tone nearestTone (double hz, double sampleRate)
{
    const auto bin = 2 * (int) std::lround ((hz * analysisLength / sampleRate - 1.0) / 2.0) + 1;
    return { std::max (bin, 1), sampleRate };
}

// count tones spaced evenly in log frequency from lowestHz to highestHz, the
// ends included, each moved to the nearest odd bin within the range.
inline std::vector<Tone> logSpaced (double sampleRate, int count = 120, double lowestHz = 50.0, double highestHz = 20000.0)
{
    std::vector<Tone> tones;

    for (int i = 0; i < count; ++i)
    {
        auto tone = nearestTone (lowestHz * std::pow (highestHz / lowestHz, i / (count - 1.0)), sampleRate);

        while (tone.hz() > highestHz)
            tone.bin -= 2;

        while (tone.hz() < lowestHz)
            tone.bin += 2;

        if (tones.empty() || tone.bin > tones.back().bin)
            tones.push_back (tone);
    }

    return tones;
}

// analysisLength + warmUp samples of the tone, the phase taken from the exact
// integer position in its period so that the signal repeats to the bit.
inline std::vector<float> signal (const Tone& tone, int warmUp, double amplitude)
{
    std::vector<float> samples ((size_t) (warmUp + analysisLength));

    for (size_t n = 0; n < samples.size(); ++n)
    {
        const auto position = ((long long) tone.bin * (long long) n) % analysisLength;
        samples[n] = (float) (amplitude * std::sin (2.0 * 3.14159265358979323846 * (double) position / analysisLength));
    }

    return samples;
}
}
