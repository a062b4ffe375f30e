#pragma once

#include "DeviceUnderTest.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

// Signals to drive a clipper far past its ceiling, at full scale: white
// noise, square waves, lone impulses, a drum pattern and tones with noise, a
// different one in each channel.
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

// A drum pattern (120 beats a minute unless told), peaking at 1: a kick (a sine falling
// from 150 to 50 Hz, fading over 150 ms) on every beat, a snare (noise and
// 190 Hz, fading over 60 ms) on the second and fourth, and a hi-hat (noise
// with its lows taken away, fading over 15 ms) on every eighth; in the right
// channel the hi-hat louder and the snare softer.
inline Stereo drumsLike (int length, double sampleRate, double beatsPerMinute = 120.0)
{
    constexpr double pi = 3.14159265358979323846;
    Stereo drums { std::vector<float> ((size_t) length), std::vector<float> ((size_t) length) };
    std::mt19937 random (120);
    std::uniform_real_distribution<double> sample (-1.0, 1.0);
    const auto eighth = (int) (30.0 / beatsPerMinute * sampleRate);
    double previousNoise = 0.0, kickPhase = 0.0, largest = 0.0;

    for (int n = 0; n < length; ++n)
    {
        const auto sinceEighth = (n % eighth) / sampleRate, sinceBeat = (n % (2 * eighth)) / sampleRate;
        const auto backBeat = (n / (2 * eighth)) % 2 == 1;
        const auto noise = sample (random), hiss = noise - previousNoise;
        previousNoise = noise;

        kickPhase = sinceBeat == 0.0 ? 0.0 : kickPhase + 2.0 * pi * (50.0 + 100.0 * std::exp (-sinceBeat / 0.03)) / sampleRate;
        const auto kick = std::sin (kickPhase) * std::exp (-sinceBeat / 0.15);
        const auto snare = backBeat ? (0.6 * noise + 0.4 * std::sin (2.0 * pi * 190.0 * sinceBeat)) * std::exp (-sinceBeat / 0.06) : 0.0;
        const auto hat = hiss * std::exp (-sinceEighth / 0.015);

        drums.left[(size_t) n] = (float) (kick + 0.8 * snare + 0.2 * hat);
        drums.right[(size_t) n] = (float) (kick + 0.5 * snare + 0.4 * hat);
        largest = std::max ({ largest, std::abs ((double) drums.left[(size_t) n]), std::abs ((double) drums.right[(size_t) n]) });
    }

    for (auto* channel : { &drums.left, &drums.right })
        for (auto& s : *channel)
            s = (float) (s / largest);

    return drums;
}

// Three tones with noise, as dense as a mix, peaking near 1: in the right
// channel the noise alone.
inline Stereo musicLike (int length)
{
    Stereo music { std::vector<float> ((size_t) length), std::vector<float> ((size_t) length) };
    std::mt19937 random (20261216);
    std::normal_distribution<float> noise (0.0f, 0.3f);

    for (int n = 0; n < length; ++n)
    {
        const auto tones = 0.4 * std::sin (0.0571 * n) + 0.3 * std::sin (0.9313 * n) + 0.2 * std::sin (2.7183 * n);
        music.left[(size_t) n] = (float) tones + 0.2f * noise (random);
        music.right[(size_t) n] = noise (random);
    }

    return music;
}
}
