#pragma once

#include "DeviceUnderTest.h"

#include <cmath>
#include <random>
#include <vector>

// Signals to drive a clipper far past its ceiling, at full scale: white
// noise, square waves and lone impulses, a different one in each channel.
namespace DriveSignals
{
// Uniform in [-1, 1), from fixed seeds.
inline Stereo whiteNoise (int length)
{
    Stereo noise { std::vector<float> ((size_t) length), std::vector<float> ((size_t) length) };
    std::mt19937 random (20261228);
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);

    for (int n = 0; n < length; ++n)
    {
        noise.left[(size_t) n] = sample (random);
        noise.right[(size_t) n] = sample (random);
    }

    return noise;
}

// Plain (not band-limited) squares of +-1: 997 Hz on the left, 4,999 Hz on the right.
inline Stereo squareWaves (int length, double sampleRate)
{
    Stereo squares { std::vector<float> ((size_t) length), std::vector<float> ((size_t) length) };

    for (int n = 0; n < length; ++n)
    {
        squares.left[(size_t) n] = std::fmod (997.0 * n / sampleRate, 1.0) < 0.5 ? 1.0f : -1.0f;
        squares.right[(size_t) n] = std::fmod (4999.0 * n / sampleRate, 1.0) < 0.5 ? 1.0f : -1.0f;
    }

    return squares;
}

// Single samples of +-1 at irregular spacings (between 301 and 1,200 samples), in silence.
inline Stereo impulses (int length)
{
    Stereo clicks { std::vector<float> ((size_t) length), std::vector<float> ((size_t) length) };
    std::mt19937 random (1770);
    std::uniform_int_distribution<int> gap (301, 1200);

    for (auto* channel : { &clicks.left, &clicks.right })
        for (int n = gap (random), sign = 1; n < length; n += gap (random), sign = -sign)
            (*channel)[(size_t) n] = (float) sign;

    return clicks;
}
}
