#pragma once

#include "processor/engine/ClippingEngine.h"

#include <cmath>
#include <vector>

// The signals and settings the oversampled clipper is measured with.
namespace ClipperSignals
{
constexpr double sampleRate = 48000.0;

// Pre Gain +12 dB, Ceiling -6 dB, Post Gain 0 dB, AGC off: a sine of amplitude
// 0.5 is clipped to a quarter of its height.
inline constexpr GainParameters aliasingSettings { 12.0f, -6.0f, 0.0f, 0.0f };

inline ClippingGains gainsOf (const GainParameters& values)
{
    ClippingEngine engine;
    return engine.gainsFor (values);
}

inline ClippingGains aliasingGains()
{
    return gainsOf (aliasingSettings);
}

inline std::vector<float> sine (double hz, int length, double amplitude = 0.5, double rate = sampleRate)
{
    std::vector<float> samples ((size_t) length);

    for (int n = 0; n < length; ++n)
        samples[(size_t) n] = (float) (amplitude * std::sin (2.0 * 3.14159265358979323846 * hz * n / rate));

    return samples;
}

// The same signal in both channels through a stereo process (left, right,
// numSamples) in blocks of blockSize; returns the left channel.
template <typename StereoProcess>
std::vector<float> throughStereo (StereoProcess&& process, const std::vector<float>& signal, int blockSize = 512)
{
    auto left = signal, right = signal;

    for (size_t start = 0; start < signal.size(); start += (size_t) blockSize)
    {
        const auto length = (int) std::min ((size_t) blockSize, signal.size() - start);
        process (left.data() + start, right.data() + start, length);
    }

    return left;
}
}
