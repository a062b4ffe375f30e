#include "OversampledDevice.h"
#include "support/AliasingGrid.h"

#include <gtest/gtest.h>

#include <set>

// What holding the ceiling costs in aliasing, Pre Gain +12 dB into Ceiling -6
// and -24 dB, amplitude 0.5, at 48 kHz, holding sample peaks and the true
// peak: at each tone the strongest alias within 10 dB of the unheld one's, or
// of -120 dBc where that lies lower (AliasingGrid::costDb). The tones: every
// twentieth of the grid, 1,234 Hz, and those where the whole grid cost most:
// low tones, whose flat tops the hold must keep level, and 2.2 kHz. The hold
// works on the decimated signal, which from 4x on is the same to a fraction
// of a dB (as the grid shows): 2x, 4x and 16x, the highest factor for
// playback, stand for all.
//
// Where it falls short (README, "Limits"): from 4x on at Ceiling -24 dB, a
// tone 30 dB past the ceiling whose period drifts slowly against the samples
// (393 to 600 Hz) has peaks whose heights drift by up to 3e-5 from period to
// period, the sum of the clip's many aliases at each peak; the hold follows
// them, and its gain drifts as much. There the cost is held to what it is
// today, and the aliases to the grid's limit for 4x in band.
namespace
{
constexpr double rate = 48000.0, allowedCostDb = 10.0;
constexpr double shortfallCostDb = 18.0, shortfallLimitDbc = -100.0;

bool fallsShort (int factor, float ceiling)
{
    return factor >= 4 && ceiling <= -24.0f;
}

std::vector<ToneGrid::Tone> tones()
{
    const auto grid = ToneGrid::logSpaced (rate);
    std::set<int> bins;

    for (size_t i = 0; i < grid.size(); i += 20)
        bins.insert (grid[i].bin);

    for (const auto hz : { 159.0, 393.0, 414.0, 1234.0, 2182.0 })
        bins.insert (ToneGrid::nearestTone (hz, rate).bin);

    std::vector<ToneGrid::Tone> chosen;

    for (const auto bin : bins)
        chosen.push_back ({ bin, rate });

    return chosen;
}

struct CostCase
{
    int factor;
    float ceiling;
};

std::ostream& operator<< (std::ostream& out, const CostCase& c)
{
    return out << c.factor << "x at Ceiling " << c.ceiling << " dB";
}

std::vector<CostCase> costCases()
{
    std::vector<CostCase> cases;

    for (const auto factor : { 2, 4, 16 })
        for (const auto ceiling : { -6.0f, -24.0f })
            cases.push_back ({ factor, ceiling });

    return cases;
}

class HoldCost : public testing::TestWithParam<CostCase> {};

TEST_P (HoldCost, StaysWithin10DbOfTheUnheldAtEachTone)
{
    const GainParameters settings { 12.0f, GetParam().ceiling, 0.0f, 0.0f };
    const auto chosen = tones();
    auto measure = [&] (CeilingHoldMode hold)
    {
        return AliasingGrid::measure (OversampledDevice::factory ({ GetParam().factor, hold, rate }, settings), OversampledDevice::maximumBlockLength,
                                      chosen, 1);
    };

    const auto unheld = measure (CeilingHoldMode::off);

    for (const auto hold : { CeilingHoldMode::samplePeak, CeilingHoldMode::truePeak })
    {
        const auto held = measure (hold);

        for (size_t i = 0; i < chosen.size(); ++i)
        {
            const auto shortfall = fallsShort (GetParam().factor, GetParam().ceiling);
            EXPECT_LE (AliasingGrid::costDb (unheld.tones[i].figures, held.tones[i].figures), shortfall ? shortfallCostDb : allowedCostDb)
                << ClipperMode { GetParam().factor, hold, rate } << " at " << chosen[i].hz() << " Hz: "
                << AliasingGrid::strongestDbc (held.tones[i].figures) << " dBc held, " << AliasingGrid::strongestDbc (unheld.tones[i].figures)
                << " unheld";

            if (shortfall)
                EXPECT_LE (AliasingGrid::strongestDbc (held.tones[i].figures), shortfallLimitDbc) << chosen[i].hz() << " Hz";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (OversampledClipper, HoldCost, testing::ValuesIn (costCases()),
                          [] (const auto& testCase) { return std::to_string (testCase.param.factor) + "x_Ceiling" + std::to_string ((int) -testCase.param.ceiling) + "dB"; });
}
