#pragma once

#include "DeviceUnderTest.h"
#include "IdealClip.h"
#include "TruePeak.h"

#include <algorithm>
#include <cmath>
#include <vector>

// A device's output at high drive beside the ideal band-limited clip of the
// same input (IdealClip). What the ideal reaches is its continuous peak (an
// 8x reconstruction, TruePeak::reconstructedMagnitudes), not its largest
// sample: a brick-wall clip sampled at its rate hides the overshoot of its
// corners between its samples, where a device with other filters may put it
// on them.
// - peakOverIdealDb: the device's largest output sample over the ideal's
//   peak, in dB, over the whole signal and both channels;
// - overshoots: where the device's output passes, by more than 1 dB, the
//   largest magnitude the ideal reaches within 64 samples of the same time
//   (the ideal delayed by the device's latency), and half the output ceiling
//   (so that quiet stretches do not count); such samples less than 8 samples
//   apart make one. On dense material the ideal's local peak is its peak, on
//   drums it follows the hits.
// - spikes: the isolated overshoots among them, whose sample also stands more
//   than 3 dB above everything else the device puts out from 3 to 32 samples
//   either side: a lone peak, not a stretch of the output that is too loud.
// The first and last 256 samples of the ideal (and the device's output for
// them, the latency later) are left out: there the signal starts and stops,
// which rings in any band-limited version of it.
namespace DriveComparison
{
constexpr int neighbourhood = 64, separation = 8, edge = 256, isolationFirst = 3, isolationLast = 32;
constexpr double overshootMarginDb = 1.0, isolationDb = 3.0;

struct Figures
{
    double devicePeakDb = -400.0, idealPeakDb = -400.0;   // re the output ceiling (ceiling x make-up x post)
    int overshoots = 0, spikes = 0;
    double largestOvershootDb = -400.0;                   // the worst sample re the ideal's local peak

    double peakOverIdealDb() const noexcept { return devicePeakDb - idealPeakDb; }
};

inline double decibels (double ratio)
{
    return 20.0 * std::log10 (std::max (ratio, 1.0e-30));
}

// What the ideal reaches over each sample's interval, in both channels,
// worked out once for any number of devices.
struct Reached
{
    explicit Reached (const IdealOutput& ideal)
        : left (TruePeak::reconstructedMagnitudes (ideal.left)), right (TruePeak::reconstructedMagnitudes (ideal.right))
    {
    }

    std::vector<double> left, right;
};

inline void compareChannel (const std::vector<float>& device, const std::vector<double>& reached, int latency, double outputCeiling,
                            Figures& figures)
{
    const auto marginFactor = std::pow (10.0, overshootMarginDb / 20.0), isolationFactor = std::pow (10.0, isolationDb / 20.0);
    const auto idealEnd = (long long) reached.size() - edge;
    long long lastOvershoot = -1000000, lastSpike = -1000000;

    for (long long k = edge; k < idealEnd; ++k)
        figures.idealPeakDb = std::max (figures.idealPeakDb, decibels (reached[(size_t) k] / outputCeiling));

    for (long long n = edge + latency; n < std::min ((long long) device.size(), idealEnd + latency); ++n)
    {
        const auto magnitude = std::abs ((double) device[(size_t) n]);
        figures.devicePeakDb = std::max (figures.devicePeakDb, decibels (magnitude / outputCeiling));

        if (magnitude <= 0.5 * outputCeiling)
            continue;

        double localIdeal = 0.0;

        for (auto k = n - latency - neighbourhood; k <= n - latency + neighbourhood; ++k)
            if (k >= 0 && k < (long long) reached.size())
                localIdeal = std::max (localIdeal, reached[(size_t) k]);

        if (magnitude <= marginFactor * localIdeal)
            continue;

        figures.largestOvershootDb = std::max (figures.largestOvershootDb, decibels (magnitude / localIdeal));

        if (n - lastOvershoot >= separation)
            ++figures.overshoots;

        lastOvershoot = n;
        double around = 0.0;

        for (auto k = n - isolationLast; k <= n + isolationLast; ++k)
            if (std::abs (k - n) >= isolationFirst && k >= 0 && k < (long long) device.size())
                around = std::max (around, std::abs ((double) device[(size_t) k]));

        if (magnitude <= isolationFactor * around)
            continue;

        if (n - lastSpike >= separation)
            ++figures.spikes;

        lastSpike = n;
    }
}

inline Figures compare (const Stereo& deviceOutput, const Reached& ideal, int latency, double outputCeiling)
{
    Figures figures;
    compareChannel (deviceOutput.left, ideal.left, latency, outputCeiling, figures);
    compareChannel (deviceOutput.right, ideal.right, latency, outputCeiling, figures);
    return figures;
}

inline Figures compare (const Stereo& deviceOutput, const IdealOutput& ideal, int latency, double outputCeiling)
{
    return compare (deviceOutput, Reached (ideal), latency, outputCeiling);
}
}
