#include "processor/oversampling/hold/PeakEnvelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace
{
struct Peak
{
    double time, reduction;
};

// Peaks at least a sample apart: runs of almost equal heights, as a tone
// gives, and scattered ones of any height with pauses between.
std::vector<Peak> somePeaks (std::uint32_t seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<double> unit (0.0, 1.0);
    std::vector<Peak> peaks;
    auto time = 20.0;

    while (time < 4000.0)
    {
        const auto level = 0.5 * unit (random);
        const auto run = unit (random) < 0.5 ? 1 + (int) (30.0 * unit (random)) : 1;

        for (int i = 0; i < run; ++i)
        {
            peaks.push_back ({ time, level * (1.0 - 2.0e-5 * unit (random)) });
            time += 1.0 + 5.0 * unit (random);
        }

        time += unit (random) < 0.2 ? 30.0 * unit (random) : 0.0;
    }

    return peaks;
}

// The envelope by its definition: the largest request of any box over the
// window around the sample, weighted by the window 30 u^2 (1 - u)^2.
// The hold's two shapes: sample peaks, and true peaks.
constexpr PeakEnvelope::Shape shapes[] { { 1, 14 }, { 6, 6 } };

double envelopeAt (const std::vector<Peak>& peaks, int sample, PeakEnvelope::Shape shape)
{
    const double halfBox = shape.boxHalfWidth(), halfWindow = shape.smoothingSamples / 2;
    const auto windowStart = sample - halfWindow, windowEnd = sample + halfWindow;
    std::vector<double> edges { windowStart, windowEnd };

    for (const auto& peak : peaks)
        for (const auto edge : { peak.time - halfBox, peak.time + halfBox })
            if (edge > windowStart && edge < windowEnd)
                edges.push_back (edge);

    std::sort (edges.begin(), edges.end());
    const auto shareBefore = [&] (double time)
    {
        const auto u = (time - windowStart) / (windowEnd - windowStart);
        return u * u * u * (10.0 + u * (-15.0 + u * 6.0));
    };

    auto envelope = 0.0;

    for (size_t i = 0; i + 1 < edges.size(); ++i)
    {
        const auto middle = 0.5 * (edges[i] + edges[i + 1]);
        auto level = 0.0;

        for (const auto& peak : peaks)
            if (std::abs (middle - peak.time) < halfBox)
                level = std::max (level, peak.reduction);

        envelope += level * (shareBefore (edges[i + 1]) - shareBefore (edges[i]));
    }

    return envelope;
}

// The envelope's reductions, settled and taken in steps of 1 to maxStep samples.
std::vector<float> reductionsOf (const std::vector<Peak>& peaks, int length, int maxStep, std::uint32_t seed, PeakEnvelope::Shape shape)
{
    constexpr int maximumBlockLength = 64;
    PeakEnvelope envelope (maximumBlockLength, shape);
    std::mt19937 random (seed);
    std::uniform_int_distribution<int> step (1, std::min (maxStep, maximumBlockLength));
    std::vector<float> reductions ((size_t) length);
    size_t nextPeak = 0;
    int taken = 0;

    while (taken < length)
    {
        const auto count = std::min (step (random), length - taken);
        const auto horizon = taken + count + shape.smoothingSamples / 2;

        for (; nextPeak < peaks.size() && peaks[nextPeak].time < horizon + shape.boxHalfWidth(); ++nextPeak)
        {
            const auto sample = std::floor (peaks[nextPeak].time);
            envelope.addPeak ({ (std::int64_t) sample, (float) (peaks[nextPeak].time - sample) }, (float) peaks[nextPeak].reduction);
        }

        envelope.settleUpTo (horizon);
        envelope.takeReductions (taken, count, reductions.data() + taken);
        taken += count;
    }

    return reductions;
}
}

class EachShape : public testing::TestWithParam<PeakEnvelope::Shape> {};

INSTANTIATE_TEST_SUITE_P (PeakEnvelope, EachShape, testing::ValuesIn (shapes),
                          [] (const auto& c) { return "plateau" + std::to_string (c.param.plateauSamples) + "_window" + std::to_string (c.param.smoothingSamples); });

// The definition to rounding; so the full reduction within the plateau of each peak.
TEST_P (EachShape, FollowsItsDefinition)
{
    for (const std::uint32_t seed : { 1u, 2u, 3u })
    {
        const auto peaks = somePeaks (seed);
        const auto reductions = reductionsOf (peaks, 4100, 64, seed, GetParam());

        for (int n = 0; n < (int) reductions.size(); ++n)
        {
            const auto exact = envelopeAt (peaks, n, GetParam());
            ASSERT_NEAR (reductions[(size_t) n], exact, 1.0e-6) << "sample " << n << ", seed " << seed;
        }
    }
}

// Settled and taken one sample at a time or in blocks, the same bits.
TEST_P (EachShape, DoesNotDependOnHowItIsSettled)
{
    const auto peaks = somePeaks (4);
    const auto inBlocks = reductionsOf (peaks, 4100, 64, 5, GetParam());
    const auto oneByOne = reductionsOf (peaks, 4100, 1, 6, GetParam());

    for (size_t n = 0; n < inBlocks.size(); ++n)
        ASSERT_EQ (inBlocks[n], oneByOne[n]) << "sample " << n;
}
