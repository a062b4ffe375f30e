#include "support/SmallSignalResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
constexpr double pi = 3.14159265358979323846;

// An FIR filter on both channels, across block boundaries.
StereoProcess filter (std::vector<double> taps)
{
    auto history = std::make_shared<std::vector<std::vector<float>>> (2);

    return [taps, history] (float* left, float* right, int numSamples)
    {
        float* channels[] = { left, right };

        for (size_t c = 0; c < 2; ++c)
        {
            auto& past = (*history)[c];

            for (int n = 0; n < numSamples; ++n)
            {
                past.push_back (channels[c][n]);
                double sum = 0.0;

                for (size_t k = 0; k < taps.size() && k < past.size(); ++k)
                    sum += taps[k] * past[past.size() - 1 - k];

                channels[c][n] = (float) sum;
            }
        }
    };
}

std::vector<double> delayed (std::vector<double> taps, int delay)
{
    taps.insert (taps.begin(), (size_t) delay, 0.0);
    return taps;
}
}

TEST (SmallSignalResponse, PureDelayIsFlatAndInPhase)
{
    const auto figures = SmallSignalResponse::ofDevice (filter (delayed ({ 1.0 }, 45)), { 48000.0, 512, 45 });

    EXPECT_NEAR (figures.largestMagnitudeDeviationDb(), 0.0, 1.0e-6);
    EXPECT_NEAR (figures.largestPhaseDeviationDegrees.value, 0.0, 1.0e-6);
    EXPECT_NEAR (figures.highestDbToNyquist.value, 0.0, 1.0e-6);
}

// (0.25, 0.5, 0.25) one sample late: |H| = cos^2 (pi f / fs), linear in phase.
TEST (SmallSignalResponse, HalfCosineFilterReadsItsResponse)
{
    for (const auto rate : { 44100.0, 96000.0 })
    {
        const auto figures = SmallSignalResponse::ofDevice (filter (delayed ({ 0.25, 0.5, 0.25 }, 10)), { rate, 512, 11 });
        const auto expected = 20.0 * std::log10 (std::pow (std::cos (pi * figures.lowestDb.hz / rate), 2.0));

        EXPECT_NEAR (figures.lowestDb.hz, 20000.0, rate / SmallSignalResponse::responseLength);
        EXPECT_NEAR (figures.lowestDb.value, expected, 1.0e-4);
        EXPECT_NEAR (figures.largestPhaseDeviationDegrees.value, 0.0, 1.0e-4);
    }
}

// (-0.1, 1.2, -0.1) lifts the top: 1.4 (+2.92 dB) at Nyquist. Its delay of
// one sample, reported as none, shows as a phase lag of 360 f / fs degrees.
TEST (SmallSignalResponse, PeakAboveTheBandAndWrongLatency)
{
    const auto figures = SmallSignalResponse::ofDevice (filter ({ -0.1, 1.2, -0.1 }), { 48000.0, 512, 0 });

    EXPECT_NEAR (figures.highestDbToNyquist.value, 20.0 * std::log10 (1.4), 1.0e-4);
    EXPECT_NEAR (figures.highestDbToNyquist.hz, 24000.0, 1.0);
    EXPECT_NEAR (figures.largestPhaseDeviationDegrees.value, -360.0 * figures.largestPhaseDeviationDegrees.hz / 48000.0, 1.0e-3);
    EXPECT_NEAR (figures.largestPhaseDeviationDegrees.hz, 20000.0, 1.0);
}
