#include "support/AliasingGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
constexpr double pi = 3.14159265358979323846;

// A memoryless cubic on every sample: for a tone below a sixth of the rate
// its three harmonics are all it makes, a pure harmonic series.
void cubic (float* left, float* right, int numSamples)
{
    for (auto* channel : { left, right })
        for (int n = 0; n < numSamples; ++n)
            channel[n] = channel[n] + 0.3f * channel[n] * channel[n] - 0.4f * channel[n] * channel[n] * channel[n];
}

// Adds, to both channels, sines at the given bins of the analysis length,
// counting samples from its first call.
DeviceFactory planting (std::vector<std::pair<int, double>> binsAndAmplitudes)
{
    return [binsAndAmplitudes]
    {
        auto position = std::make_shared<long long> (0);
        return StereoProcess ([binsAndAmplitudes, position] (float* left, float* right, int numSamples)
        {
            for (int n = 0; n < numSamples; ++n, ++*position)
                for (const auto& [bin, amplitude] : binsAndAmplitudes)
                {
                    const auto phase = 2.0 * pi * (double) ((bin * *position) % ToneGrid::analysisLength) / ToneGrid::analysisLength;
                    left[n] += (float) (amplitude * std::sin (phase));
                    right[n] += (float) (amplitude * std::sin (phase));
                }
        });
    };
}
}

TEST (ToneAliasing, PureHarmonicSeriesReadsNoAlias)
{
    for (const auto& tone : ToneGrid::logSpaced (48000.0, 12, 50.0, 7900.0))
    {
        const auto figures = ToneAliasing::ofDevice (cubic, 512, tone);
        EXPECT_LT (figures.inBand.dbc, -140.0) << tone.hz() << " Hz";
        EXPECT_LT (figures.aboveBand.dbc, -140.0) << tone.hz() << " Hz";
    }
}

// An alias planted just below 20 kHz at -80 dBc and one just above at -100
// dBc (the tones have amplitude 0.5) are found where they are, at their level,
// for every tone of a grid at 44.1 kHz; the worst tone is any of them.
TEST (ToneAliasing, GridFindsPlantedAliases)
{
    constexpr int inBandBin = 29717, aboveBandBin = 29741;   // 19,997.0 and 20,013.2 Hz at 44.1 kHz; prime, so on no harmonic
    const auto tones = ToneGrid::logSpaced (44100.0, 10);
    const auto grid = AliasingGrid::measure (planting ({ { inBandBin, 0.5e-4 }, { aboveBandBin, 0.5e-5 } }), 512, tones, 2);

    ASSERT_EQ (grid.tones.size(), tones.size());

    for (const auto& t : grid.tones)
    {
        EXPECT_NEAR (t.figures.inBand.dbc, -80.0, 0.01) << t.tone.hz();
        EXPECT_NEAR (t.figures.inBand.hz, inBandBin * 44100.0 / ToneGrid::analysisLength, 1.0e-9);
        EXPECT_NEAR (t.figures.aboveBand.dbc, -100.0, 0.01) << t.tone.hz();
        EXPECT_NEAR (t.figures.aboveBand.hz, aboveBandBin * 44100.0 / ToneGrid::analysisLength, 1.0e-9);
    }

    EXPECT_NEAR (grid.worst.inBand.figures.inBand.dbc, -80.0, 0.01);
}

TEST (ToneGrid, TonesAreOddBinsSpreadOverTheBand)
{
    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        const auto tones = ToneGrid::logSpaced (rate);
        EXPECT_GE (tones.size(), 100u);
        EXPECT_GE (tones.front().hz(), 50.0);
        EXPECT_LE (tones.back().hz(), 20000.0);
        EXPECT_GT (tones.back().hz(), 19990.0);

        for (const auto& tone : tones)
            EXPECT_EQ (tone.bin % 2, 1) << tone.hz();
    }
}
