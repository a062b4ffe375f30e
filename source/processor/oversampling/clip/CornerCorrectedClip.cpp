#include "CornerCorrectedClip.h"

#include "../../engine/ClippingSteps.h"
#include "../lanes/FourLanes.h"
#include "../lanes/ProcessorLanes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// The windows of an interval and of the one before it.
template <typename Tables>
constexpr int historyLength = CornerCorrectedClip<Tables>::reachAhead + 1 - Tables::firstTap;
}

template <typename Tables>
CornerCorrectedClip<Tables>::CornerCorrectedClip (int maximumBlockLength, int maximumExtraDelay)
    : signal (historyLength<Tables>, maximumBlockLength),
      ceilingHistory (historyLength<Tables>, maximumBlockLength),
      pending ((size_t) (maximumBlockLength + lookAhead + maximumExtraDelay), 0.0f),
      corners ((size_t) (4 * maximumBlockLength + 1)),
      turnSamples ((size_t) maximumBlockLength),
      turnThresholds (turnSamples.size()),
      turnSigns (turnSamples.size()),
      turnMeasures (turnSamples.size()),
      shapes ((size_t) (4 * maximumBlockLength + 1)),
      order ((size_t) (4 * maximumBlockLength + 1)),
      maximumDelay (lookAhead + maximumExtraDelay)
{
}

template <typename Tables>
void CornerCorrectedClip<Tables>::reset (int extraDelay) noexcept
{
    signal.clear();
    ceilingHistory.clear();
    std::fill (pending.begin(), pending.end(), 0.0f);
    delay = std::clamp (lookAhead + extraDelay, lookAhead, maximumDelay);
}

// Each turn turned over so that the signal peaks there and measured (the
// lanes' kernel); where the peak passes the threshold, a corner on each side
// of it, each set out from the parabola's crossing.
template <typename Tables>
void CornerCorrectedClip<Tables>::findTurns (int numTurns) noexcept
{
    const auto* samples = signal.block();

    for (int i = 0; i < numTurns; ++i)
    {
        // A peak below the threshold, or a dip above it, of the signal turned over to be positive.
        const auto threshold = turnThresholds[(size_t) i];
        const auto peak = std::abs (samples[turnSamples[(size_t) i]]) <= std::abs (threshold);
        turnSigns[(size_t) i] = std::copysign (1.0f, threshold) * (peak ? 1.0f : -1.0f);
    }

    (Lanes::processorHasEightLanes ? LaneKernels::measureTurns<__m256, Tables> : LaneKernels::measureTurns<__m128, Tables>) (
        samples, turnSamples.data(), turnSigns.data(), numTurns, turnMeasures.data());

    for (int i = 0; i < numTurns; ++i)
    {
        const auto& measure = turnMeasures[(size_t) i];
        const auto threshold = turnSigns[(size_t) i] * turnThresholds[(size_t) i];   // the peak's, or minus the dip's

        if (! (measure.height > threshold))
            continue;

        const auto halfWidth = std::sqrt (2.0f * std::max (measure.height - threshold, 0.0f) / -std::min (measure.bend, -1.0e-30f));
        const auto interval = turnSamples[(size_t) i] + (int) measure.start;
        const auto rising = threshold > 0.0f ? -1.0f : 1.0f;   // a peak enters the clip, a dip leaves it
        corners[(size_t) numCorners++] = { interval, turnThresholds[(size_t) i], rising, std::clamp (measure.offset - halfWidth, 0.0f, measure.offset) };
        corners[(size_t) numCorners++] = { interval, turnThresholds[(size_t) i], -rising, std::clamp (measure.offset + halfWidth, measure.offset, 1.0f) };
    }
}

// What the clip takes away over a stretch within one interval, from the
// entering corner's offset to the leaving one's, r (t) = x (t) - threshold,
// band-limited by the kernel and taken from the samples around it: by
// Gauss-Legendre over the stretch, where the interpolation and each of the
// kernel's pieces are polynomials.
template <typename Tables>
void CornerCorrectedClip<Tables>::correctStretch (const Corner& entering, float enteringOffset, float leavingOffset,
                                                  float* clipped) const noexcept
{
    constexpr auto numTaps = Tables::interpolator.size(), numCoefficients = Tables::interpolator[0].size();
    constexpr int numNodes = 6;
    constexpr float nodes[numNodes] { -0.932469514f, -0.661209386f, -0.238619186f, 0.238619186f, 0.661209386f, 0.932469514f };
    constexpr float weights[numNodes] { 0.171324492f, 0.360761573f, 0.467913935f, 0.467913935f, 0.360761573f, 0.171324492f };
    constexpr int halfWidth = Tables::halfWidth;
    const auto* samples = signal.block();
    const auto threshold = entering.threshold;
    const auto interval = entering.interval;
    const auto from = enteringOffset, to = leavingOffset;
    float coefficients[numCoefficients] {};

    for (size_t k = 0; k < numTaps; ++k)
        for (size_t q = 0; q < numCoefficients; ++q)
            coefficients[q] += samples[interval + Tables::firstTap + (int) k] * Tables::interpolator[k][q];

    const auto evaluate = [] (const auto& poly, int size, float e)
    {
        auto value = 0.0f;

        for (int q = size - 1; q >= 0; --q)
            value = value * e + poly[(size_t) q];

        return value;
    };

    for (int g = 0; g < numNodes; ++g)
    {
        const auto d = from + (to - from) * 0.5f * (1.0f + nodes[g]);
        const auto taken = (evaluate (coefficients, (int) numCoefficients, d - 0.5f) - threshold) * weights[g] * 0.5f * (to - from);

        // Sample interval + m sees the kernel at m - d, in piece m - 1 + halfWidth at 1 - d.
        for (int m = 1 - halfWidth; m <= halfWidth; ++m)
        {
            const auto& piece = Tables::kernel[(size_t) (m - 1 + halfWidth)];
            clipped[interval + m] -= taken * evaluate (piece, (int) piece.size(), 0.5f - d);
        }
    }
}

// In time order: a corner entering the clip and the corner leaving it in
// the same interval (a peak between two samples) make a stretch too short for
// the corners' series; every other corner is corrected by its series.
template <typename Tables>
void CornerCorrectedClip<Tables>::correctCorners (float* clipped) noexcept
{
    for (int k = 0; k < numCorners; ++k)
        order[(size_t) k] = k;

    std::sort (order.begin(), order.begin() + numCorners, [this] (int a, int b)
               {
                   const auto& x = corners[(size_t) a];
                   const auto& y = corners[(size_t) b];
                   return x.interval != y.interval ? x.interval < y.interval : shapes[(size_t) a].offset < shapes[(size_t) b].offset;
               });

    // The corners between stretches go to the lanes' kernel together.
    const auto correctSeries = Lanes::processorHasEightLanes ? LaneKernels::correctCorners<__m256, Tables>
                                                             : LaneKernels::correctCorners<__m128, Tables>;
    int seriesStart = 0;

    for (int i = 0; i + 1 < numCorners; ++i)
    {
        const auto& corner = corners[(size_t) order[(size_t) i]];
        const auto& next = corners[(size_t) order[(size_t) i + 1]];

        if (corner.direction < 0.0f && next.direction > 0.0f && next.threshold == corner.threshold && next.interval == corner.interval)
        {
            correctSeries (corners.data(), shapes.data(), order.data() + seriesStart, i - seriesStart, clipped);
            correctStretch (corner, shapes[(size_t) order[(size_t) i]].offset, shapes[(size_t) order[(size_t) i + 1]].offset, clipped);
            seriesStart = ++i + 1;
        }
    }

    correctSeries (corners.data(), shapes.data(), order.data() + seriesStart, numCorners - seriesStart, clipped);
}

// The crossings of the interval after sample k, and the sample as a turn.
template <typename Tables>
void CornerCorrectedClip<Tables>::findAt (int k, int& numTurns) noexcept
{
    const auto* samples = signal.block();
    const auto a = samples[k], b = samples[k + 1], c = ceilingHistory.block()[k];

    if ((a > c) != (b > c))
        corners[(size_t) numCorners++] = { k, c, b > c ? -1.0f : 1.0f, (c - a) / (b - a) };

    if ((a < -c) != (b < -c))
        corners[(size_t) numCorners++] = { k, -c, b < -c ? -1.0f : 1.0f, (-c - a) / (b - a) };

    // A dip lies between neighbours past the ceiling on the same side.
    const auto here = std::abs (a), before = std::abs (samples[k - 1]), after = std::abs (b);
    const auto peak = here <= c && here > Tables::turnShare * c && here >= before && here > after;
    const auto dip = here > c && here * Tables::turnShare < c && here <= before && here < after
                  && a * samples[k - 1] > 0.0f && a * b > 0.0f;

    if (peak || dip)
    {
        turnSamples[(size_t) numTurns] = k;
        turnThresholds[(size_t) numTurns++] = std::copysign (c, a);
    }
}

template <typename Tables>
void CornerCorrectedClip<Tables>::process (const float* input, const float* ceilings, int numSamples, float* output) noexcept
{
    auto* samples = signal.block();
    auto* ceiling = ceilingHistory.block();
    std::copy (input, input + numSamples, samples);
    std::copy (ceilings, ceilings + numSamples, ceiling);

    auto* clipped = pending.data() + delay;

    for (int i = 0; i < numSamples; ++i)
        clipped[i] = clippedAtCeiling (samples[i], ceiling[i]);

    // Each new sample's reachAhead-th predecessor: the interval after it, and
    // the sample itself as a turn. Four at a time, looked at one by one only
    // where one may be either.
    numCorners = 0;
    int numTurns = 0;

    for (int i = 0; i < numSamples; i += 4)
    {
        using namespace Lanes;
        const auto k = i - reachAhead;
        const auto a = _mm_loadu_ps (samples + k), b = _mm_loadu_ps (samples + k + 1), c = _mm_loadu_ps (ceiling + k);
        const auto magnitude = _mm_andnot_ps (all (-0.0f), a);
        const auto passes = _mm_xor_ps (_mm_cmpgt_ps (a, c), _mm_cmpgt_ps (b, c));
        const auto passesBelow = _mm_xor_ps (_mm_cmplt_ps (a, minus (_mm_setzero_ps(), c)), _mm_cmplt_ps (b, minus (_mm_setzero_ps(), c)));
        const auto nearCeiling = _mm_and_ps (_mm_cmpgt_ps (magnitude, times (all (Tables::turnShare), c)),
                                             _mm_cmplt_ps (times (magnitude, all (Tables::turnShare)), c));
        const auto lanes = _mm_movemask_ps (_mm_or_ps (_mm_or_ps (passes, passesBelow), nearCeiling)) & ((1 << std::min (4, numSamples - i)) - 1);

        for (int lane = 0; lane < 4; ++lane)
            if ((lanes >> lane) & 1)
                findAt (k + lane, numTurns);
    }

    findTurns (numTurns);
    (Lanes::processorHasEightLanes ? LaneKernels::measureCorners<__m256, Tables> : LaneKernels::measureCorners<__m128, Tables>) (
        samples, corners.data(), numCorners, shapes.data());
    correctCorners (clipped);

    std::copy (pending.begin(), pending.begin() + numSamples, output);
    std::copy (pending.begin() + numSamples, pending.begin() + numSamples + delay, pending.begin());
    signal.advance (numSamples);
    ceilingHistory.advance (numSamples);
}

template class CornerCorrectedClip<TwoTimesCornerTables>;
template class CornerCorrectedClip<HigherCornerTables>;
