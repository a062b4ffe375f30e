#pragma once

#include "processor/oversampling/OversampledClipper.h"
#include "support/ClipperSignals.h"
#include "support/DeviceUnderTest.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The oversampled clipper in one mode as the measurements' device under test
// (tests/support): a fresh clipper prepared for the rate at each call of the
// factory, with fixed settings, in blocks of at most maximumBlockLength.
struct ClipperMode
{
    int factor;
    CeilingHoldMode hold;
    double sampleRate = 48000.0;

    std::string name() const
    {
        const char* holds[] = { "Unheld", "SamplePeak", "TruePeak" };
        return std::to_string (factor) + "x_" + holds[(int) hold] + "_" + std::to_string ((int) sampleRate) + "Hz";
    }
};

inline std::ostream& operator<< (std::ostream& out, const ClipperMode& mode)
{
    return out << mode.name();
}

namespace OversampledDevice
{
constexpr int maximumBlockLength = 512;
constexpr int factors[] = { 2, 4, 8, 16, 32 };
constexpr CeilingHoldMode holds[] = { CeilingHoldMode::off, CeilingHoldMode::samplePeak, CeilingHoldMode::truePeak };

// Each family of filters at its own rate and at the rate it scales up to.
constexpr double rates[] = { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };

// Every factor in every hold mode at each of the rates.
inline std::vector<ClipperMode> everyMode (const std::vector<double>& modeRates, const std::vector<CeilingHoldMode>& modeHolds)
{
    std::vector<ClipperMode> modes;

    for (const auto rate : modeRates)
        for (const auto factor : factors)
            for (const auto hold : modeHolds)
                modes.push_back ({ factor, hold, rate });

    return modes;
}

inline std::vector<ClipperMode> everyMode (const std::vector<double>& modeRates)
{
    return everyMode (modeRates, { std::begin (holds), std::end (holds) });
}

inline DeviceFactory factory (const ClipperMode& mode, const GainParameters& settings)
{
    return [mode, gains = ClipperSignals::gainsOf (settings)]
    {
        auto clipper = std::make_shared<OversampledClipper>();
        clipper->prepare (mode.sampleRate);
        return StereoProcess ([clipper, mode, gains] (float* left, float* right, int numSamples)
                              { clipper->process (left, right, numSamples, gains, mode.factor, mode.hold); });
    };
}

inline StereoProcess device (const ClipperMode& mode, const GainParameters& settings)
{
    return factory (mode, settings)();
}

inline Stereo through (const ClipperMode& mode, const GainParameters& settings, const Stereo& input)
{
    return throughDevice (device (mode, settings), input, maximumBlockLength);
}

inline int latency (const ClipperMode& mode)
{
    return OversampledClipper::latencySamples (mode.factor, mode.sampleRate);
}

inline DeviceSetup setup (const ClipperMode& mode)
{
    return { mode.sampleRate, maximumBlockLength, (double) latency (mode) };
}

// The output ceiling: ceiling times make-up times post gain, rounded as the clipper rounds it.
inline float outputCeiling (const GainParameters& settings)
{
    const auto gains = ClipperSignals::gainsOf (settings);
    return (gains.ceilingGain * gains.autoGain) * gains.postGain;
}
}
