#include "OversampledDevice.h"
#include "support/SmallSignalResponse.h"

#include <gtest/gtest.h>

// The small-signal response (nothing clips: every gain at 0 dB, an impulse of
// 0.25) of every factor and hold mode at the rate of each family of filters
// and at the rate it scales up to: within +-0.05 dB from 20 Hz to 20 kHz,
// never above +0.1 dB up to Nyquist, and its phase within 1 degree of a pure
// delay of the reported latency over 20 Hz to 20 kHz.
namespace
{
constexpr double bandToleranceDb = 0.05, highestToNyquistDb = 0.1, phaseToleranceDegrees = 1.0;

class Passband : public testing::TestWithParam<double> {};

TEST_P (Passband, IsFlatTo20kHzWithThePhaseOfThePureLatency)
{
    for (const auto& mode : OversampledDevice::everyMode ({ GetParam() }))
    {
        const auto figures = SmallSignalResponse::ofDevice (OversampledDevice::device (mode, { 0.0f, 0.0f, 0.0f, 0.0f }),
                                                            OversampledDevice::setup (mode));

        EXPECT_GE (figures.lowestDb.value, -bandToleranceDb) << mode.name() << " at " << figures.lowestDb.hz << " Hz";
        EXPECT_LE (figures.highestDb.value, bandToleranceDb) << mode.name() << " at " << figures.highestDb.hz << " Hz";
        EXPECT_LE (figures.highestDbToNyquist.value, highestToNyquistDb) << mode.name() << " at " << figures.highestDbToNyquist.hz << " Hz";
        EXPECT_LE (std::abs (figures.largestPhaseDeviationDegrees.value), phaseToleranceDegrees)
            << mode.name() << " at " << figures.largestPhaseDeviationDegrees.hz << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P (OversampledClipper, Passband, testing::ValuesIn (OversampledDevice::rates),
                          [] (const auto& testCase) { return std::to_string ((int) testCase.param) + "Hz"; });
}
