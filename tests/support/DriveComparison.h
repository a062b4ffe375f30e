#pragma once

#include "DeviceUnderTest.h"
#include "IdealClip.h"

#include <algorithm>
#include <cmath>
#include <vector>

// A device's output at high drive beside the ideal band-limited clip of the
// same input (IdealClip):
// - peakOverIdealDb: the device's largest output sample over the ideal's
//   largest, in dB, over the whole signal and both channels;
// - spikes: isolated outliers. A sample is one where the device's output is
//   more than 1 dB above the ideal's largest magnitude within 8 samples of the
//   same time (the ideal delayed by the device's latency), and above half the
//   output ceiling (so that quiet stretches do not count); such samples less
//   than 8 samples apart make one spike. What the device's filters do to the
//   ideal's peaks within a few samples is not a spike; a lone sample far
//   above everything the ideal has nearby is.
namespace DriveComparison
{
constexpr int neighbourhood = 8;
constexpr double spikeMarginDb = 1.0;

struct Figures
{
    double devicePeakDb = -400.0, idealPeakDb = -400.0;   // re the output ceiling (ceiling x make-up x post)
    int spikes = 0;
    double largestSpikeDb = -400.0;                       // the worst spike sample re the ideal's local peak

    double peakOverIdealDb() const noexcept { return devicePeakDb - idealPeakDb; }
};

inline double decibels (double ratio)
{
    return 20.0 * std::log10 (std::max (ratio, 1.0e-30));
}

inline void compareChannel (const std::vector<float>& device, const std::vector<double>& ideal, int latency, double outputCeiling,
                            Figures& figures)
{
    const auto size = (long long) device.size();
    const auto marginFactor = std::pow (10.0, spikeMarginDb / 20.0);
    long long lastSpikeSample = -1000000;

    for (long long n = 0; n < size; ++n)
    {
        const auto magnitude = std::abs ((double) device[(size_t) n]);
        figures.devicePeakDb = std::max (figures.devicePeakDb, decibels (magnitude / outputCeiling));

        if (n < (long long) ideal.size())
            figures.idealPeakDb = std::max (figures.idealPeakDb, decibels (std::abs (ideal[(size_t) n]) / outputCeiling));

        if (magnitude <= 0.5 * outputCeiling)
            continue;

        double localIdeal = 0.0;

        for (auto k = n - latency - neighbourhood; k <= n - latency + neighbourhood; ++k)
            if (k >= 0 && k < (long long) ideal.size())
                localIdeal = std::max (localIdeal, std::abs (ideal[(size_t) k]));

        if (magnitude <= marginFactor * localIdeal)
            continue;

        figures.largestSpikeDb = std::max (figures.largestSpikeDb, decibels (magnitude / localIdeal));

        if (n - lastSpikeSample >= neighbourhood)
            ++figures.spikes;

        lastSpikeSample = n;
    }
}

inline Figures compare (const Stereo& deviceOutput, const IdealOutput& ideal, int latency, double outputCeiling)
{
    Figures figures;
    compareChannel (deviceOutput.left, ideal.left, latency, outputCeiling, figures);
    compareChannel (deviceOutput.right, ideal.right, latency, outputCeiling, figures);
    return figures;
}
}
