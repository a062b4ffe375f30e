#include "OversampledDevice.h"
#include "support/AliasingGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

// The aliasing over the band, unheld, Pre Gain +12 dB into Ceiling -6 dB,
// amplitude 0.5, at 44.1 and 48 kHz: the strongest alias landing up to 20 kHz
// at most -80 dBc at 2x, -100 at 4x, -105 from 8x on; landing between 20 kHz
// and Nyquist at most -70 at 2x, -85 from 4x on. The benchmark measures all
// 120 tones of the grid (ToneGrid::logSpaced); a test takes every twelfth of
// them, the highest, and the tones where the whole grid measured worst, which
// are where the filters' transition bands and the corners' estimates are
// weakest: what lands near 20 kHz and near Nyquist, and the highest tones at 2x.
namespace
{
struct Limits
{
    double inBandDbc, aboveBandDbc;
};

Limits limitsAt (int factor)
{
    return factor == 2 ? Limits { -80.0, -70.0 } : (factor == 4 ? Limits { -100.0, -85.0 } : Limits { -105.0, -85.0 });
}

// Where the whole grid measured worst, in band and above, at each rate.
std::vector<double> worstOfTheGrid (double rate)
{
    if (rate == 44100.0)
        return { 20000.0, 9883.0, 11495.0, 10930.0, 8081.0, 12089.0, 9399.0, 7684.0, 4644.0, 4416.0, 15549.0, 3264.0 };

    return { 12089.0, 12713.0, 10930.0, 19999.0, 15549.0, 19017.0, 6947.0, 14785.0, 8498.0, 4885.0, 8936.0, 5402.0 };
}

std::vector<ToneGrid::Tone> tonesAt (double rate)
{
    const auto grid = ToneGrid::logSpaced (rate);
    std::set<int> bins;

    for (size_t i = 0; i < grid.size(); i += 12)
        bins.insert (grid[i].bin);

    bins.insert (grid.back().bin);

    for (const auto hz : worstOfTheGrid (rate))
        bins.insert (ToneGrid::nearestTone (hz, rate).bin);

    std::vector<ToneGrid::Tone> tones;

    for (const auto bin : bins)
        tones.push_back ({ bin, rate });

    return tones;
}

class GridAliasing : public testing::TestWithParam<ClipperMode> {};

TEST_P (GridAliasing, StaysWithinTheLimitsInBandAndAbove)
{
    const auto& mode = GetParam();
    const auto limits = limitsAt (mode.factor);
    const auto figures = AliasingGrid::measure (OversampledDevice::factory (mode, ClipperSignals::aliasingSettings),
                                                OversampledDevice::maximumBlockLength, tonesAt (mode.sampleRate), 1);

    for (const auto& [tone, aliasing] : figures.tones)
    {
        EXPECT_LE (aliasing.inBand.dbc, limits.inBandDbc) << tone.hz() << " Hz, landing at " << aliasing.inBand.hz << " Hz";
        EXPECT_LE (aliasing.aboveBand.dbc, limits.aboveBandDbc) << tone.hz() << " Hz, landing at " << aliasing.aboveBand.hz << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P (OversampledClipper, GridAliasing, testing::ValuesIn (OversampledDevice::everyMode ({ 44100.0, 48000.0 }, { CeilingHoldMode::off })),
                          [] (const auto& testCase) { return testCase.param.name(); });
}
