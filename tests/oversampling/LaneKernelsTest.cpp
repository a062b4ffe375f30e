#include "processor/oversampling/SampleHistory.h"
#include "processor/oversampling/lanes/LaneKernels.h"
#include "processor/oversampling/lanes/ProcessorLanes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

// The kernels give the same bits in four lanes as in eight, so a module sounds
// the same on every processor. Each batch ends short, so the repeated last
// item of a short batch is covered too.
namespace
{
constexpr int numItems = 37;
constexpr int margin = 32;   // samples before and after the ones the kernels look around

struct Signal
{
    std::vector<float> samples;

    explicit Signal (unsigned seed)
    {
        std::mt19937 random (seed);
        std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
        samples.resize ((size_t) (2 * margin + numItems * 3 + SampleHistory::readablePastEnd));

        for (auto& s : samples)
            s = sample (random);
    }

    const float* middle() const { return samples.data() + margin; }
};

template <typename Item>
bool sameBits (const std::vector<Item>& a, const std::vector<Item>& b)
{
    return std::memcmp (a.data(), b.data(), a.size() * sizeof (Item)) == 0;
}

class EightLaneKernels : public testing::Test
{
protected:
    void SetUp() override
    {
        if (! Lanes::processorHasEightLanes)
            GTEST_SKIP() << "this processor has no AVX: only the four-lane kernels run on it";
    }
};

template <typename Interpolation>
std::vector<TurnMeasure> turnsIn (const Signal& signal, bool eight)
{
    std::vector<int> at;
    std::vector<float> signs;

    for (int i = 0; i < numItems; ++i)
    {
        at.push_back (3 * i);
        signs.push_back (i % 3 == 0 ? -1.0f : 1.0f);
    }

    std::vector<TurnMeasure> measures ((size_t) numItems);
    (eight ? LaneKernels::measureTurns<__m256, Interpolation> : LaneKernels::measureTurns<__m128, Interpolation>) (
        signal.middle(), at.data(), signs.data(), numItems, measures.data());
    return measures;
}

template <typename Tables>
std::vector<Corner> cornersIn (unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    std::vector<Corner> corners;

    for (int i = 0; i < numItems; ++i)
        corners.push_back ({ 3 * i, unit (random) - 0.5f, i % 2 == 0 ? -1.0f : 1.0f, unit (random) });

    return corners;
}

template <typename Tables>
std::vector<CornerShape> shapesIn (const Signal& signal, const std::vector<Corner>& corners, bool eight)
{
    std::vector<CornerShape> shapes (corners.size());
    (eight ? LaneKernels::measureCorners<__m256, Tables> : LaneKernels::measureCorners<__m128, Tables>) (
        signal.middle(), corners.data(), (int) corners.size(), shapes.data());
    return shapes;
}

// The corners are applied out of their order, overlapping one another.
template <typename Tables>
std::vector<float> corrected (const Signal& signal, const std::vector<Corner>& corners, const std::vector<CornerShape>& shapes, bool eight)
{
    std::vector<int> order;

    for (int i = (int) corners.size() - 1; i >= 0; i -= 2)
        order.push_back (i);

    auto clipped = signal.samples;
    (eight ? LaneKernels::correctCorners<__m256, Tables> : LaneKernels::correctCorners<__m128, Tables>) (
        corners.data(), shapes.data(), order.data(), (int) order.size(), clipped.data() + margin);
    return clipped;
}

template <typename Tables>
void expectTheSameCorners()
{
    const Signal signal (3);
    const auto corners = cornersIn<Tables> (4);
    const auto shapes = shapesIn<Tables> (signal, corners, false);

    EXPECT_TRUE (sameBits (shapes, shapesIn<Tables> (signal, corners, true)));
    EXPECT_TRUE (sameBits (corrected<Tables> (signal, corners, shapes, false), corrected<Tables> (signal, corners, shapes, true)));
}
}

TEST_F (EightLaneKernels, MeasureTurnsAsFourLanesDo)
{
    const Signal signal (1);
    EXPECT_TRUE (sameBits (turnsIn<TwoTimesCornerTables> (signal, false), turnsIn<TwoTimesCornerTables> (signal, true)));
    EXPECT_TRUE (sameBits (turnsIn<HigherCornerTables> (signal, false), turnsIn<HigherCornerTables> (signal, true)));
    EXPECT_TRUE (sameBits (turnsIn<PeakInterpolation> (signal, false), turnsIn<PeakInterpolation> (signal, true)));
}

TEST_F (EightLaneKernels, MeasureAndCorrectCornersAsFourLanesDo)
{
    expectTheSameCorners<TwoTimesCornerTables>();
    expectTheSameCorners<HigherCornerTables>();
}
