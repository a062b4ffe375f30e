#include "support/TruePeak.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;

// Faded in and out over 480 samples, so that its edges do not ring.
std::vector<float> sine (double cyclesPerSample, double amplitude, double phase, int length = 4800)
{
    constexpr int fade = 480;
    std::vector<float> samples ((size_t) length);

    for (int n = 0; n < length; ++n)
    {
        const auto edge = std::min (n, length - 1 - n);
        const auto gain = edge >= fade ? 1.0 : 0.5 - 0.5 * std::cos (pi * edge / fade);
        samples[(size_t) n] = (float) (gain * amplitude * std::sin (2.0 * pi * cyclesPerSample * n + phase));
    }

    return samples;
}
}

// Samples of +-1 from a sine at a quarter of the rate with its peaks midway
// between them: the sine's amplitude is sqrt 2, +3.01 dB. At that frequency
// the meter's phases 1 and 2 fall 0.128 sample either side of the peaks
// (-0.18 dB) with a gain of +0.22 dB: it reads +3.05 dBTP.
TEST (TruePeak, QuarterRateSineBetweenSamples)
{
    const auto samples = sine (0.25, std::sqrt (2.0), pi / 4.0);

    EXPECT_NEAR (20.0 * std::log10 (*std::max_element (samples.begin(), samples.end())), 0.0, 1.0e-6);
    EXPECT_NEAR (TruePeak::meterDbtp (samples), 3.0103, 0.05);
    EXPECT_NEAR (TruePeak::reconstructedPeakDb (samples, 8), 3.0103, 0.001);
}

TEST (TruePeak, LowToneReadsItsAmplitude)
{
    const auto samples = sine (1000.0 / 48000.0, 0.5, 0.3);

    EXPECT_NEAR (TruePeak::meterDbtp (samples), -6.0206, 0.01);
    EXPECT_NEAR (TruePeak::reconstructedPeakDb (samples, 8), -6.0206, 0.001);
}

// The annex's table is a symmetric filter: phase 3 is phase 0 reversed, phase
// 2 phase 1. Its phases pass DC at 1.0016 (0, 3) and 0.9730 (1, 2).
TEST (TruePeak, MeterFilterIsTheSymmetricTable)
{
    const auto& phases = TruePeak::meterPhases;

    for (int j = 0; j < TruePeak::tapsPerPhase; ++j)
    {
        EXPECT_EQ (phases[3][(size_t) j], phases[0][(size_t) (TruePeak::tapsPerPhase - 1 - j)]) << j;
        EXPECT_EQ (phases[2][(size_t) j], phases[1][(size_t) (TruePeak::tapsPerPhase - 1 - j)]) << j;
    }

    for (const auto& taps : phases)
    {
        double sum = 0.0;

        for (const auto tap : taps)
            sum += tap;

        EXPECT_NEAR (sum, 1.0, 0.03);
    }
}
