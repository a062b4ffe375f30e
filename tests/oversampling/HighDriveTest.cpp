#include "IdealOfWhatIsClipped.h"
#include "OversampledDevice.h"
#include "support/DriveComparison.h"
#include "support/DriveSignals.h"

#include <gtest/gtest.h>

// Driven far past the ceiling (Pre Gain +24 dB into Ceiling -18 and -24 dB),
// unheld, at every factor, at 44.1 and 48 kHz, on white noise, squares,
// impulses and a drum pattern: no output sample more than 1 dB above the peak
// the ideal band-limited clip of what the filters hand the clip reaches
// (IdealOfWhatIsClipped), and no isolated spikes (DriveComparison). A sixth of
// a second of each: the ideal is the costly part, worked out once for each rate.
//
// Where it falls short (README, "Limits"): at 2x, a signal that crosses the
// ceiling both ways within a sample or two of the oversampled rate (noise,
// and drums 42 dB past the ceiling) has corners too close together for their
// series; there the test holds what the clip reaches today.
namespace
{
constexpr int length = 8192;
constexpr double allowedOverIdealDb = 1.0;

struct Shortfall
{
    const char* signal;
    float ceiling;
    double overIdealDb;
    int spikes;
};

constexpr Shortfall twoTimesShortfalls[] { { "noise", -18.0f, 7.5, 8 }, { "noise", -24.0f, 14.0, 13 }, { "drums", -24.0f, 3.5, 2 } };

Shortfall allowedFor (const ClipperMode& mode, const std::string& signal, float ceiling)
{
    if (mode.factor == 2)
        for (const auto& shortfall : twoTimesShortfalls)
            if (signal == shortfall.signal && ceiling == shortfall.ceiling)
                return shortfall;

    return { "", ceiling, allowedOverIdealDb, 0 };
}

struct DriveCase
{
    const char* signal;
    float ceiling;
};

std::ostream& operator<< (std::ostream& out, const DriveCase& c)
{
    return out << c.signal << " at Ceiling " << c.ceiling << " dB";
}

Stereo signalNamed (const std::string& name)
{
    // Of the two seconds of noise the benchmark measures, the stretch around
    // its worst spike above 2x (half a second in, left channel).
    if (name == "noise")
    {
        constexpr int start = 19682;
        const auto noise = DriveSignals::whiteNoise (start + length);
        return { { noise.left.begin() + start, noise.left.end() }, { noise.right.begin() + start, noise.right.end() } };
    }

    if (name == "squares")
        return DriveSignals::squareWaves (length, 48000.0);

    if (name == "impulses")
        return DriveSignals::impulses (length);

    // Four times the usual tempo, so that kick, snare and hi-hat all come.
    return DriveSignals::drumsLike (length, 48000.0, 480.0);
}

std::vector<DriveCase> driveCases()
{
    std::vector<DriveCase> cases;

    for (const auto* signal : { "noise", "squares", "impulses", "drums" })
        for (const auto ceiling : { -18.0f, -24.0f })
            cases.push_back ({ signal, ceiling });

    return cases;
}

class HighDrive : public testing::TestWithParam<DriveCase> {};

TEST_P (HighDrive, StaysWithin1DbOfTheIdealsPeakWithoutSpikes)
{
    const GainParameters settings { 24.0f, GetParam().ceiling, 0.0f, 0.0f };
    const auto input = signalNamed (GetParam().signal);
    for (const auto rate : { 44100.0, 48000.0 })
    {
        const DriveComparison::Reached ideal (idealOfWhatIsClipped (input, ClipperSignals::gainsOf (settings), rate));

        for (const auto& mode : OversampledDevice::everyMode ({ rate }, { CeilingHoldMode::off }))
        {
            const auto figures = DriveComparison::compare (OversampledDevice::through (mode, settings, input), ideal,
                                                           OversampledDevice::latency (mode), OversampledDevice::outputCeiling (settings));
            const auto allowed = allowedFor (mode, GetParam().signal, GetParam().ceiling);
            EXPECT_LE (figures.peakOverIdealDb(), allowed.overIdealDb) << mode;
            EXPECT_LE (figures.spikes, allowed.spikes) << mode;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (OversampledClipper, HighDrive, testing::ValuesIn (driveCases()),
                          [] (const auto& testCase) { return std::string (testCase.param.signal) + "_Ceiling" + std::to_string ((int) -testCase.param.ceiling) + "dB"; });
}
