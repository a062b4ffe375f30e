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

// The hold's two shapes (sample peaks, true peaks), and one whose hold is
// shorter than the gaps between many of the peaks.
constexpr PeakEnvelope::Shape shapes[] { { 3, 12, 512, 256 }, { 6, 2, 512, 256 }, { 1, 8, 10, 24 } };

// The envelope by its definition: the largest request of any box is a step
// function; each rise is spread over the attack window around it, each fall
// over the release window after it, by the window 30 u^2 (1 - u)^2.
struct Step
{
    double time, change;
};

std::vector<Step> stepsOf (const std::vector<Peak>& peaks, PeakEnvelope::Shape shape)
{
    std::vector<double> edges;

    for (const auto& peak : peaks)
    {
        edges.push_back (peak.time - shape.boxBefore());
        edges.push_back (peak.time + shape.boxAfter());
    }

    std::sort (edges.begin(), edges.end());
    std::vector<Step> steps;
    auto level = 0.0;

    for (const auto edge : edges)
    {
        auto levelThere = 0.0;

        for (const auto& peak : peaks)
            if (edge >= peak.time - shape.boxBefore() && edge < peak.time + shape.boxAfter())
                levelThere = std::max (levelThere, peak.reduction);

        if (levelThere != level)
            steps.push_back ({ edge, levelThere - level });

        level = levelThere;
    }

    return steps;
}

double envelopeAt (const std::vector<Step>& steps, int sample, PeakEnvelope::Shape shape)
{
    const auto shareBefore = [] (double u)
    {
        u = std::clamp (u, 0.0, 1.0);
        return u * u * u * (10.0 + u * (-15.0 + u * 6.0));
    };

    auto envelope = 0.0;

    for (const auto& step : steps)
        envelope += step.change * (step.change > 0.0 ? shareBefore ((sample - (step.time - shape.attackSamples / 2)) / shape.attackSamples)
                                                     : shareBefore ((sample - step.time) / shape.releaseSamples));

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
        const auto horizon = taken + count + shape.attackSamples / 2;

        for (; nextPeak < peaks.size() && peaks[nextPeak].time < horizon + shape.boxBefore(); ++nextPeak)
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
                          [] (const auto& c) { return "plateau" + std::to_string (c.param.plateauSamples) + "_attack" + std::to_string (c.param.attackSamples)
                                                      + "_hold" + std::to_string (c.param.holdSamples); });

// The definition to rounding; so the full reduction within the plateau of each peak.
TEST_P (EachShape, FollowsItsDefinition)
{
    for (const std::uint32_t seed : { 1u, 2u, 3u })
    {
        const auto peaks = somePeaks (seed);
        const auto reductions = reductionsOf (peaks, 4100, 64, seed, GetParam());
        const auto steps = stepsOf (peaks, GetParam());

        for (int n = 0; n < (int) reductions.size(); ++n)
        {
            const auto exact = envelopeAt (steps, n, GetParam());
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

// Once its memory has passed since the last peak, the envelope holds nothing
// of the peaks before: to the bit, as if it had just been reset, so that a
// clip replayed from silence meets the one that ran all along.
TEST_P (EachShape, ForgetsThePeaksPastItsMemory)
{
    const auto shape = GetParam();
    const auto later = somePeaks (8);
    auto all = somePeaks (7);
    const auto laterStart = std::ceil (all.back().time) + shape.memory() + shape.boxBefore() + shape.attackSamples;

    for (const auto& peak : later)
        all.push_back ({ peak.time + laterStart, peak.reduction });

    const auto length = (int) laterStart + 4100;
    const auto allAlong = reductionsOf (all, length, 64, 9, shape);
    auto laterAlone = all;
    laterAlone.erase (laterAlone.begin(), laterAlone.end() - (std::ptrdiff_t) later.size());
    const auto fresh = reductionsOf (laterAlone, length, 64, 9, shape);

    for (auto n = (size_t) (laterStart - shape.boxBefore() - shape.attackSamples); n < allAlong.size(); ++n)
        ASSERT_EQ (allAlong[n], fresh[n]) << "sample " << n;
}
