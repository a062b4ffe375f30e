#pragma once

#include "../SampleHistory.h"
#include "LaneKernels.h"
#include "LaneMath.h"

#include <algorithm>

// The kernels' steps for either register; FourLaneKernels.cpp and
// EightLaneKernels.cpp instantiate them.
namespace LaneKernels
{
constexpr int newtonSteps = 2;

static_assert (SampleHistory::readablePastEnd >= 7, "windows are read in whole registers of up to eight lanes");

template <typename Register, typename Interpolation>
void measureTurns (const float* samples, const int* at, const float* signs, int count, TurnMeasure* measures) noexcept
{
    using namespace Lanes;
    constexpr auto width = lanesIn<Register>;
    constexpr auto numTaps = Interpolation::interpolator.size();
    constexpr auto slopeAtStart = slopeWeightsAtStart (Interpolation::interpolator);

    for (int first = 0; first < count; first += (int) width)
    {
        // Around each sample, the interpolator's taps and one before them:
        // window[k] is sample firstTap - 1 + k after it. A short last batch
        // repeats its last sample.
        const float* around[width];
        float laneSigns[width];

        for (size_t lane = 0; lane < width; ++lane)
        {
            const auto i = std::min (first + (int) lane, count - 1);
            around[lane] = samples + at[i] + Interpolation::firstTap - 1;
            laneSigns[lane] = signs[i];
        }

        Register window[numTaps + 1];
        gatherWindows (around, 0, window);
        const auto sign = loaded<Register> (laneSigns);

        for (auto& sample : window)
            sample = times (sign, sample);

        auto slope = all<Register> (0.0f);

        for (size_t k = 0; k < numTaps; ++k)
            slope = plus (slope, times (all<Register> (slopeAtStart[k]), window[k + 1]));

        const auto ahead = isAtLeast (slope, all<Register> (0.0f));
        Register interval[numTaps];

        for (size_t k = 0; k < numTaps; ++k)
            interval[k] = chosen (ahead, window[k + 1], window[k]);

        const Polynomial<Register, Interpolation::interpolator[0].size()> polynomial (interval, Interpolation::interpolator);

        // The sample and its neighbours.
        constexpr int centre = 1 - Interpolation::firstTap;
        const auto before = window[centre - 1], after = window[centre + 1];
        const auto curvature = minus (plus (before, after), plus (window[centre], window[centre]));
        const auto vertex = where (isBelow (curvature, all<Register> (0.0f)), divided (times (all<Register> (0.5f), minus (before, after)), curvature));
        const auto intervalStart = unless (ahead, all<Register> (-1.0f));
        const auto d = polynomial.template solve<1> (withinInterval (minus (vertex, intervalStart)), all<Register> (0.0f), newtonSteps);

        float starts[width], offsets[width], heights[width], bends[width] {};
        store (starts, intervalStart);
        store (offsets, d);
        store (heights, polynomial.template at<0> (d));

        if constexpr (Interpolation::measuresBends)
            store (bends, polynomial.template at<2> (d));

        for (size_t lane = 0; lane < width && first + (int) lane < count; ++lane)
            measures[first + (int) lane] = { starts[lane], offsets[lane], heights[lane], bends[lane] };
    }
}

template <typename Register, typename Tables>
void measureCorners (const float* samples, const Corner* corners, int count, CornerShape* shapes) noexcept
{
    using namespace Lanes;
    constexpr auto width = lanesIn<Register>;

    for (int first = 0; first < count; first += (int) width)
    {
        const float* at[width];
        float thresholds[width], directions[width], starts[width];

        for (size_t lane = 0; lane < width; ++lane)
        {
            const auto& corner = corners[std::min (first + (int) lane, count - 1)];
            at[lane] = samples + corner.interval;
            thresholds[lane] = corner.threshold;
            directions[lane] = corner.direction;
            starts[lane] = corner.start;
        }

        Register window[Tables::interpolator.size()];
        gatherWindows (at, Tables::firstTap, window);
        const Polynomial<Register, Tables::interpolator[0].size()> polynomial (window, Tables::interpolator);
        const auto d = polynomial.template solve<0> (withinInterval (loaded<Register> (starts)), loaded<Register> (thresholds), newtonSteps);

        // The jumps at the corner, in the units of a sample, with the sign of
        // the change the clip makes: entering the clip, the clipped part starts
        // to grow along the signal's Taylor series; leaving it, it stops.
        const auto direction = loaded<Register> (directions);
        float offsets[width], jumps[5][width];
        store (offsets, d);
        store (jumps[0], times (direction, polynomial.template at<1> (d)));
        store (jumps[1], times (direction, polynomial.template at<2> (d)));
        store (jumps[2], times (direction, polynomial.template at<3> (d)));
        store (jumps[3], times (direction, polynomial.template at<4> (d)));
        store (jumps[4], times (direction, polynomial.template at<5> (d)));

        for (size_t lane = 0; lane < width && first + (int) lane < count; ++lane)
            shapes[first + (int) lane] = { offsets[lane], { jumps[0][lane], jumps[1][lane], jumps[2][lane], jumps[3][lane], jumps[4][lane] } };
    }
}

// The residual tables turned so that the innermost loops run over neighbouring taps.
template <typename Tables>
struct CornerResiduals
{
    static constexpr size_t span = 2 * Tables::halfWidth;                    // the samples a corner touches
    static constexpr size_t numPowers = Tables::residuals[0].size();
    static constexpr size_t numOrders = Tables::residuals.size() / span;
    static_assert (span % 4 == 0 && numOrders == 5, "four taps to a register, corners of orders 1 to 5");

    static constexpr auto byPower = []
    {
        std::array<std::array<std::array<float, span>, numPowers>, numOrders> table {};

        for (size_t order = 0; order < numOrders; ++order)
            for (size_t tap = 0; tap < span; ++tap)
                for (size_t p = 0; p < numPowers; ++p)
                    table[order][p][tap] = Tables::residuals[order * span + tap][p];

        return table;
    }();
};

// The band-limited corner replaces the plain one on the taps from `tap` on
// that one register holds: the orders' residual polynomials weighted by their
// jumps, summed into one polynomial in d - 1/2 and evaluated by Horner's rule.
template <typename Register, typename Tables>
void correctTaps (const CornerShape& shape, size_t tap, float* first) noexcept
{
    using namespace Lanes;
    using R = CornerResiduals<Tables>;
    const auto e = all<Register> (shape.offset - 0.5f);
    auto correction = all<Register> (0.0f);

    for (auto p = R::numPowers; p-- > 0;)
    {
        auto coefficient = all<Register> (0.0f);

        for (size_t order = 0; order < R::numOrders; ++order)
            coefficient = plus (coefficient, times (all<Register> (shape.jumps[order]), loaded<Register> (R::byPower[order][p].data() + tap)));

        correction = plus (times (correction, e), coefficient);
    }

    store (first + tap, plus (loaded<Register> (first + tap), correction));
}

// Whole registers of the width first, then four taps at a time.
template <typename Register, typename Tables>
void correctCorners (const Corner* corners, const CornerShape* shapes, const int* order, int count, float* clipped) noexcept
{
    constexpr auto span = CornerResiduals<Tables>::span;
    constexpr auto width = Lanes::lanesIn<Register>;

    for (int i = 0; i < count; ++i)
    {
        // clipped[interval] is the clipped sample before the crossing.
        auto* first = clipped + corners[order[i]].interval - (Tables::halfWidth - 1);
        size_t tap = 0;

        for (; tap + width <= span; tap += width)
            correctTaps<Register, Tables> (shapes[order[i]], tap, first);

        for (; tap < span; tap += 4)
            correctTaps<__m128, Tables> (shapes[order[i]], tap, first);
    }
}
}
