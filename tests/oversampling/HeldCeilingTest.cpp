#include "OversampledDevice.h"
#include "support/DriveSignals.h"

#include <gtest/gtest.h>

#include <cmath>

// The held ceiling on material far past it (noise, squares, drums, tones with
// noise), with make-up and post gain, at every factor: holding sample peaks
// or the true peak, no output sample passes ceiling times make-up times post
// gain. The hold's envelope brings each peak down to the ceiling, so the clamp
// that guards against rounding after it has next to nothing to do: at most one
// sample in a thousand sits exactly at the clamp (a clamp alone would put
// every overshoot there, a third or more of these signals). Unheld, the same
// material passes the bound.
namespace
{
constexpr double clampedShareAllowed = 1.0e-3;

struct Material
{
    const char* name;
    Stereo signal;
};

const std::vector<Material>& materials()
{
    static const std::vector<Material> all { { "noise", DriveSignals::whiteNoise (8192) },
                                             { "squares", DriveSignals::squareWaves (8192, 48000.0) },
                                             { "drums", DriveSignals::drumsLike (24000, 48000.0, 240.0) },
                                             { "music", DriveSignals::musicLike (8192) } };
    return all;
}

struct Level
{
    float largest;
    int atBound;
};

Level levelOf (const Stereo& output, float bound)
{
    Level level { 0.0f, 0 };

    for (const auto* channel : { &output.left, &output.right })
        for (const auto sample : *channel)
        {
            level.largest = std::max (level.largest, std::abs (sample));
            level.atBound += std::abs (sample) == bound ? 1 : 0;
        }

    return level;
}

class HeldCeiling : public testing::TestWithParam<int> {};

TEST_P (HeldCeiling, IsNeverExceededAndTheEnvelopeDoesTheHolding)
{
    const GainParameters settings[] = { { 18.0f, -9.0f, -1.5f, 1.0f }, { 24.0f, -24.0f, 0.0f, 0.0f } };

    for (const auto& values : settings)
    {
        const auto bound = OversampledDevice::outputCeiling (values);

        for (const auto& material : materials())
        {
            const auto description = [&] (CeilingHoldMode hold)
            {
                return ClipperMode { GetParam(), hold }.name() + ", " + material.name + " at Ceiling " + std::to_string ((int) values.ceiling) + " dB";
            };

            const auto unheld = levelOf (OversampledDevice::through ({ GetParam(), CeilingHoldMode::off }, values, material.signal), bound);
            EXPECT_GT (unheld.largest, bound * 1.05f) << description (CeilingHoldMode::off);

            for (const auto hold : { CeilingHoldMode::samplePeak, CeilingHoldMode::truePeak })
            {
                const auto held = levelOf (OversampledDevice::through ({ GetParam(), hold }, values, material.signal), bound);
                EXPECT_LE (held.largest, bound) << description (hold);
                EXPECT_LE (held.atBound, clampedShareAllowed * 2.0 * (double) material.signal.size()) << description (hold);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P (OversampledClipper, HeldCeiling, testing::ValuesIn (OversampledDevice::factors),
                          [] (const auto& testCase) { return std::to_string (testCase.param) + "x"; });
}
