#include "OversampledDevice.h"
#include "support/DriveSignals.h"
#include "support/ToneGrid.h"
#include "support/TruePeak.h"

#include <gtest/gtest.h>

// Holding the true peak, the BS.1770-4 meter (TruePeak::meterDbtp) reads the
// output at or below the ceiling times make-up and post gain, at every factor,
// at 44.1 and 48 kHz: on 16 tones from 50 Hz to 20 kHz, noise, tones with
// noise, a drum pattern and squares, each starting from silence and followed
// by enough of it for the output to end (a signal cut off would ring in the
// meter as no output of the clipper does), at Pre Gain +12 dB into Ceiling
// -6 dB and at +18 dB into -9 dB with Auto Gain and Post Gain -1.5 dB. The
// hold's meter sums in float the same taps the test's sums in double: they
// may differ by rounding, far below the allowance of 1e-4 dB.
namespace
{
constexpr double allowanceDb = 1.0e-4;
constexpr int silenceAfter = 256;

Stereo followedBySilence (Stereo signal)
{
    signal.left.resize (signal.size() + silenceAfter);
    signal.right.resize (signal.size() + silenceAfter);
    return signal;
}

std::vector<std::pair<std::string, Stereo>> signalsAt (double rate)
{
    std::vector<std::pair<std::string, Stereo>> signals { { "noise", DriveSignals::whiteNoise (16384) },
                                                          { "music", DriveSignals::musicLike (16384) },
                                                          { "drums", DriveSignals::drumsLike (48000, rate) },
                                                          { "squares", DriveSignals::squareWaves (16384, rate) } };

    for (const auto& tone : ToneGrid::logSpaced (rate, 16))
        signals.push_back ({ std::to_string (tone.hz()) + " Hz", bothChannels (ClipperSignals::sine (tone.hz(), 8192, 0.5, rate)) });

    return signals;
}

class TruePeakHold : public testing::TestWithParam<ClipperMode> {};

TEST_P (TruePeakHold, KeepsTheMetersReadingWithinTheCeiling)
{
    const GainParameters settings[] = { ClipperSignals::aliasingSettings, { 18.0f, -9.0f, -1.5f, 1.0f } };

    for (const auto& values : settings)
    {
        const auto ceilingDb = TruePeak::decibels (OversampledDevice::outputCeiling (values));

        for (const auto& [name, signal] : signalsAt (GetParam().sampleRate))
        {
            const auto output = OversampledDevice::through (GetParam(), values, followedBySilence (signal));
            EXPECT_LE (TruePeak::meterDbtp (output) - ceilingDb, allowanceDb) << name << " at Ceiling " << values.ceiling << " dB";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (OversampledClipper, TruePeakHold,
                          testing::ValuesIn (OversampledDevice::everyMode ({ 44100.0, 48000.0 }, { CeilingHoldMode::truePeak })),
                          [] (const auto& testCase) { return testCase.param.name(); });
}
