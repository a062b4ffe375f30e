#pragma once

#include "../OversamplingCoefficients.h"

#include <array>
#include <cstddef>

// The resampling filters by 2 for a sample rate. The first stage, between the
// base rate and twice it, keeps 0 to 20 kHz flat and rejects everything from
// the base rate's Nyquist frequency on, so it is designed for a family of
// rates (44.1, 48, 88.2 and 176.4 kHz; a rate takes the family at or below it,
// whose bands then scale up with it); the later stages keep what it lets
// through at any rate. Each filter's delay is in samples of its higher rate.
struct ResamplingFilter
{
    const float* taps;
    int numTaps, delay;
};

struct StageFilters
{
    ResamplingFilter up, down;
};

constexpr int numResamplingStages = 5;

struct RateFamily
{
    double baseRate;
    std::array<StageFilters, numResamplingStages> stages;
};

namespace RateFamilies
{
template <size_t size>
constexpr ResamplingFilter filter (const std::array<float, size>& taps, int delay)
{
    return { taps.data(), (int) size, delay };
}

namespace oc = OversamplingCoefficients;

constexpr StageFilters second { filter (oc::secondTaps, oc::secondDelay), filter (oc::secondTaps, oc::secondDelay) };
constexpr StageFilters third { filter (oc::thirdTaps, oc::thirdDelay), filter (oc::thirdTaps, oc::thirdDelay) };
constexpr StageFilters fourth { filter (oc::fourthTaps, oc::fourthDelay), filter (oc::fourthTaps, oc::fourthDelay) };
constexpr StageFilters fifth { filter (oc::fifthTaps, oc::fifthDelay), filter (oc::fifthTaps, oc::fifthDelay) };

inline constexpr std::array<RateFamily, 4> all { {
    { 44100.0, { { { filter (oc::firstUp44100Taps, oc::firstUp44100Delay), filter (oc::firstDown44100Taps, oc::firstDown44100Delay) },
                   second, third, fourth, fifth } } },
    { 48000.0, { { { filter (oc::firstUp48000Taps, oc::firstUp48000Delay), filter (oc::firstDown48000Taps, oc::firstDown48000Delay) },
                   second, third, fourth, fifth } } },
    { 88200.0, { { { filter (oc::firstUp88200Taps, oc::firstUp88200Delay), filter (oc::firstDown88200Taps, oc::firstDown88200Delay) },
                   second, third, fourth, fifth } } },
    { 176400.0, { { { filter (oc::firstUp176400Taps, oc::firstUp176400Delay), filter (oc::firstDown176400Taps, oc::firstDown176400Delay) },
                    second, third, fourth, fifth } } },
} };

// The family at or below the rate; below the lowest, the lowest.
constexpr const RateFamily& forRate (double sampleRate) noexcept
{
    size_t chosen = 0;

    for (size_t i = 1; i < all.size(); ++i)
        if (sampleRate >= all[i].baseRate)
            chosen = i;

    return all[chosen];
}
}
