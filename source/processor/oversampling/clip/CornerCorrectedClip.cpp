#include "CornerCorrectedClip.h"

#include "../../engine/ClippingSteps.h"
#include "../FourLanes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// Newton steps after the straight line's crossing: each one squares the
// error, and the line is already within a few hundredths of a sample.
constexpr int newtonSteps = 2;

template <typename Tables>
struct Shape
{
    static constexpr int numTaps = (int) Tables::interpolator.size();
    static constexpr size_t numCoefficients = Tables::interpolator[0].size();
    static constexpr int span = 2 * Tables::halfWidth;                       // the samples a corner touches
    static constexpr int numPowers = (int) Tables::residuals[0].size();
    static constexpr int numOrders = (int) Tables::residuals.size() / span;
    static constexpr int numVectors = span / 4;
    // The windows of an interval and of the one before it.
    static constexpr int historyLength = CornerCorrectedClip<Tables>::reachAhead + 1 - Tables::firstTap;

    static_assert (span % 4 == 0 && numOrders == 5, "four taps to a register, corners of orders 1 to 5");

    // The residual tables turned so that the innermost loops run over neighbouring taps.
    static constexpr auto residualsByPower = []
    {
        std::array<std::array<std::array<float, span>, numPowers>, numOrders> table {};

        for (int order = 0; order < numOrders; ++order)
            for (int tap = 0; tap < span; ++tap)
                for (int p = 0; p < numPowers; ++p)
                    table[(size_t) order][(size_t) p][(size_t) tap] = Tables::residuals[(size_t) (order * span + tap)][(size_t) p];

        return table;
    }();

    // The slope of the interpolated signal at the start of an interval: each tap's weight.
    static constexpr auto slopeAtStart = FourLanes::slopeWeightsAtStart (Tables::interpolator);
};
}

template <typename Tables>
CornerCorrectedClip<Tables>::CornerCorrectedClip (int maximumBlockLength, int maximumExtraDelay)
    : signal (Shape<Tables>::historyLength, maximumBlockLength),
      ceilingHistory (Shape<Tables>::historyLength, maximumBlockLength),
      pending ((size_t) (maximumBlockLength + lookAhead + maximumExtraDelay), 0.0f),
      corners ((size_t) (4 * maximumBlockLength + 1)),
      turns ((size_t) maximumBlockLength),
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

// Four turns at a time, each in a lane of its own, turned over so that the
// signal peaks there: the interval on the side the slope points to, the peak
// from the parabola's vertex through the sample and its neighbours by Newton's
// method on the slope, and, where it passes the threshold, a corner on each
// side of it, each set out from the parabola's crossing.
template <typename Tables>
void CornerCorrectedClip<Tables>::findTurns (int numTurns) noexcept
{
    using namespace FourLanes;
    using S = Shape<Tables>;
    const auto* samples = signal.block();

    for (int first = 0; first < numTurns; first += 4)
    {
        int at[4];
        float signs[4], thresholds[4];

        for (int lane = 0; lane < 4; ++lane)
        {
            const auto& turn = turns[(size_t) std::min (first + lane, numTurns - 1)];
            at[lane] = turn.sample;
            // A peak below the threshold, or a dip above it, of the signal turned over to be positive.
            const auto peak = std::abs (samples[turn.sample]) <= std::abs (turn.threshold);
            signs[lane] = std::copysign (1.0f, turn.threshold) * (peak ? 1.0f : -1.0f);
            thresholds[lane] = peak ? std::abs (turn.threshold) : -std::abs (turn.threshold);
        }

        const auto sign = _mm_loadu_ps (signs);
        const float* around[4] = { samples + at[0], samples + at[1], samples + at[2], samples + at[3] };
        __m128 window[S::numTaps + 1];
        __m128 sampleWindow[S::numTaps + 1];
        (void) sampleWindow;

        for (int k = 0; k <= S::numTaps; ++k)
        {
            const auto offset = Tables::firstTap - 1 + k;
            window[k] = times (sign, _mm_setr_ps (around[0][offset], around[1][offset], around[2][offset], around[3][offset]));
        }

        // window[k] is sample firstTap - 1 + k after the turn's sample.
        auto slope = _mm_setzero_ps();

        for (int k = 0; k < S::numTaps; ++k)
            slope = plus (slope, times (all (S::slopeAtStart[(size_t) k]), window[k + 1]));

        const auto ahead = _mm_cmpge_ps (slope, _mm_setzero_ps());
        __m128 chosen[S::numTaps];

        for (int k = 0; k < S::numTaps; ++k)
            chosen[k] = _mm_or_ps (_mm_and_ps (ahead, window[k + 1]), _mm_andnot_ps (ahead, window[k]));

        const FourLanes::Polynomial<S::numCoefficients> polynomial (chosen, Tables::interpolator);

        // The turn's sample and its neighbours, at offsets 0, 1 and 2 from the window's start.
        const auto before = window[-Tables::firstTap], centre = window[1 - Tables::firstTap], after = window[2 - Tables::firstTap];
        const auto curvature = minus (plus (before, after), plus (centre, centre));
        const auto vertex = _mm_and_ps (_mm_cmplt_ps (curvature, _mm_setzero_ps()),
                                        _mm_div_ps (times (all (0.5f), minus (before, after)), curvature));
        const auto intervalStart = _mm_andnot_ps (ahead, all (-1.0f));
        const auto d = polynomial.template solve<1> (withinInterval (minus (vertex, intervalStart)), _mm_setzero_ps(), newtonSteps);

        const auto height = polynomial.template at<0> (d);
        const auto bend = _mm_min_ps (polynomial.template at<2> (d), all (-1.0e-30f));
        const auto threshold = _mm_loadu_ps (thresholds);
        const auto halfWidth = _mm_sqrt_ps (_mm_div_ps (times (all (2.0f), _mm_max_ps (minus (height, threshold), _mm_setzero_ps())),
                                                        minus (_mm_setzero_ps(), bend)));
        float offsets[4], heights[4], halves[4], starts[4];
        _mm_storeu_ps (offsets, d);
        _mm_storeu_ps (heights, height);
        _mm_storeu_ps (halves, halfWidth);
        _mm_storeu_ps (starts, intervalStart);

        for (int lane = 0; lane < 4 && first + lane < numTurns; ++lane)
        {
            if (! (heights[lane] > thresholds[lane]))
                continue;

            const auto interval = at[lane] + (int) starts[lane];
            const auto& turn = turns[(size_t) (first + lane)];
            const auto rising = thresholds[lane] > 0.0f ? -1.0f : 1.0f;   // a peak enters the clip, a dip leaves it
            corners[(size_t) numCorners++] = { interval, turn.threshold, rising, std::clamp (offsets[lane] - halves[lane], 0.0f, offsets[lane]) };
            corners[(size_t) numCorners++] = { interval, turn.threshold, -rising, std::clamp (offsets[lane] + halves[lane], offsets[lane], 1.0f) };
        }
    }
}

// Four corners at a time, each in a lane of its own: the interpolating
// polynomial over the corner's interval, Newton's method for its crossing, and
// the polynomial's derivatives there. A short last batch repeats its last corner.
template <typename Tables>
void CornerCorrectedClip<Tables>::measureCorners (int firstCorner, int lastCorner) noexcept
{
    using namespace FourLanes;
    using S = Shape<Tables>;
    const auto* samples = signal.block();

    for (int first = firstCorner; first < lastCorner; first += 4)
    {
        const float* at[4];
        float thresholds[4], directions[4], starts[4];

        for (int lane = 0; lane < 4; ++lane)
        {
            const auto& corner = corners[(size_t) std::min (first + lane, lastCorner - 1)];
            at[lane] = samples + corner.interval;
            thresholds[lane] = corner.threshold;
            directions[lane] = corner.direction;
            starts[lane] = corner.start;
        }

        __m128 window[S::numTaps];
        gatherWindows (at, Tables::firstTap, window);
        const FourLanes::Polynomial<S::numCoefficients> polynomial (window, Tables::interpolator);
        const auto d = polynomial.template solve<0> (withinInterval (_mm_loadu_ps (starts)), _mm_loadu_ps (thresholds), newtonSteps);

        // The jumps at the corner, in the units of a sample, with the sign of
        // the change the clip makes: entering the clip, the clipped part starts
        // to grow along the signal's Taylor series; leaving it, it stops.
        const auto direction = _mm_loadu_ps (directions);
        float offsets[4], jumps[5][4];
        _mm_storeu_ps (offsets, d);
        _mm_storeu_ps (jumps[0], times (direction, polynomial.template at<1> (d)));
        _mm_storeu_ps (jumps[1], times (direction, polynomial.template at<2> (d)));
        _mm_storeu_ps (jumps[2], times (direction, polynomial.template at<3> (d)));
        _mm_storeu_ps (jumps[3], times (direction, polynomial.template at<4> (d)));
        _mm_storeu_ps (jumps[4], times (direction, polynomial.template at<5> (d)));

        for (int lane = 0; lane < 4 && first + lane < lastCorner; ++lane)
            shapes[(size_t) (first + lane)] = { offsets[lane], { jumps[0][lane], jumps[1][lane], jumps[2][lane], jumps[3][lane], jumps[4][lane] } };
    }
}

// The band-limited corner replaces the plain one: for each register of four
// taps, the orders' residual polynomials weighted by their jumps, summed into
// one polynomial in d - 1/2 and evaluated by Horner's rule. clipped[0] is the
// clipped sample before the crossing.
template <typename Tables>
void CornerCorrectedClip<Tables>::correctCorner (const CornerShape& shape, float* clipped) const noexcept
{
    using namespace FourLanes;
    using S = Shape<Tables>;
    const auto e = all (shape.offset - 0.5f);
    auto* first = clipped - (Tables::halfWidth - 1);

    for (int v = 0; v < S::numVectors; ++v)
    {
        auto correction = _mm_setzero_ps();

        for (int p = S::numPowers - 1; p >= 0; --p)
        {
            auto coefficient = _mm_setzero_ps();

            for (int order = 0; order < S::numOrders; ++order)
                coefficient = plus (coefficient, times (all (shape.jumps[order]),
                                                        _mm_loadu_ps (S::residualsByPower[(size_t) order][(size_t) p].data() + 4 * v)));

            correction = plus (times (correction, e), coefficient);
        }

        _mm_storeu_ps (first + 4 * v, plus (_mm_loadu_ps (first + 4 * v), correction));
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
    using S = Shape<Tables>;
    constexpr int numNodes = 6;
    constexpr float nodes[numNodes] { -0.932469514f, -0.661209386f, -0.238619186f, 0.238619186f, 0.661209386f, 0.932469514f };
    constexpr float weights[numNodes] { 0.171324492f, 0.360761573f, 0.467913935f, 0.467913935f, 0.360761573f, 0.171324492f };
    constexpr int halfWidth = Tables::halfWidth;
    const auto* samples = signal.block();
    const auto threshold = entering.threshold;
    const auto interval = entering.interval;
    const auto from = enteringOffset, to = leavingOffset;
    float coefficients[S::numCoefficients] {};

    for (int k = 0; k < S::numTaps; ++k)
        for (size_t q = 0; q < S::numCoefficients; ++q)
            coefficients[q] += samples[interval + Tables::firstTap + k] * Tables::interpolator[(size_t) k][q];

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
        const auto taken = (evaluate (coefficients, (int) S::numCoefficients, d - 0.5f) - threshold) * weights[g] * 0.5f * (to - from);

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

    for (int i = 0; i < numCorners; ++i)
    {
        const auto& corner = corners[(size_t) order[(size_t) i]];
        const auto& shape = shapes[(size_t) order[(size_t) i]];
        const auto entering = corner.direction < 0.0f;

        if (entering && i + 1 < numCorners)
        {
            const auto& next = corners[(size_t) order[(size_t) i + 1]];

            const auto& nextShape = shapes[(size_t) order[(size_t) i + 1]];

            if (next.direction > 0.0f && next.threshold == corner.threshold && next.interval == corner.interval)
            {
                correctStretch (corner, shape.offset, nextShape.offset, clipped);
                ++i;
                continue;
            }
        }

        correctCorner (shape, clipped + corner.interval);
    }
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
        turns[(size_t) numTurns++] = { k, std::copysign (c, a) };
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
        using namespace FourLanes;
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
    measureCorners (0, numCorners);
    correctCorners (clipped);

    std::copy (pending.begin(), pending.begin() + numSamples, output);
    std::copy (pending.begin() + numSamples, pending.begin() + numSamples + delay, pending.begin());
    signal.advance (numSamples);
    ceilingHistory.advance (numSamples);
}

template class CornerCorrectedClip<TwoTimesCornerTables>;
template class CornerCorrectedClip<HigherCornerTables>;
