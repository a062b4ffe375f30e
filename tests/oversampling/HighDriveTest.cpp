#include "OversampledDevice.h"
#include "support/DriveComparison.h"
#include "support/DriveSignals.h"

#include <gtest/gtest.h>

// Driven far past the ceiling (Pre Gain +24 dB into Ceiling -18 and -24 dB),
// unheld, at every factor, at 44.1 and 48 kHz, on white noise, squares,
// impulses and a drum pattern: no output sample more than 1 dB above the peak
// the ideal band-limited clip of the same input reaches, and no isolated
// spikes (DriveComparison). A sixth of a second of each: the ideal is the
// costly part, worked out once for every mode.
namespace
{
constexpr int length = 8192;
constexpr double allowedOverIdealDb = 1.0;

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
    const DriveComparison::Reached ideal (idealClip (input, ClipperSignals::gainsOf (settings)));

    for (const auto& mode : OversampledDevice::everyMode ({ 44100.0, 48000.0 }, { CeilingHoldMode::off }))
    {
        const auto figures = DriveComparison::compare (OversampledDevice::through (mode, settings, input), ideal,
                                                       OversampledDevice::latency (mode), OversampledDevice::outputCeiling (settings));
        EXPECT_LE (figures.peakOverIdealDb(), allowedOverIdealDb) << mode;
        EXPECT_EQ (figures.spikes, 0) << mode;
    }
}

INSTANTIATE_TEST_SUITE_P (OversampledClipper, HighDrive, testing::ValuesIn (driveCases()),
                          [] (const auto& testCase) { return std::string (testCase.param.signal) + "_Ceiling" + std::to_string ((int) -testCase.param.ceiling) + "dB"; });
}
