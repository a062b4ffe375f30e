#include "CornerCorrectedClip.h"

#include "../../engine/ClippingSteps.h"
#include "../FourLanes.h"
#include "../OversamplingCoefficients.h"

#include <algorithm>
#include <array>

namespace
{
using OversamplingCoefficients::cornerHalfWidth;
constexpr int cornerSpan = 2 * cornerHalfWidth;     // the samples a corner touches, 3 before it to 4 after
constexpr int numCoefficients = (int) OversamplingCoefficients::crossingPolynomial.size();
constexpr int numOrders = 3;                        // slope, curvature, third derivative

static_assert (cornerSpan == numCoefficients && CornerCorrectedClip::lookAhead == cornerSpan,
               "the crossing polynomial spans the samples the corrections reach");

// The tables turned so that the innermost loops run over neighbouring taps.
constexpr auto lagrangeBySample = []
{
    std::array<std::array<float, numCoefficients>, cornerSpan> table {};

    for (int q = 0; q < numCoefficients; ++q)
        for (int i = 0; i < cornerSpan; ++i)
            table[(size_t) i][(size_t) q] = OversamplingCoefficients::crossingPolynomial[(size_t) q][(size_t) i];

    return table;
}();

constexpr auto residualsByPower = []
{
    std::array<std::array<std::array<float, cornerSpan>, numCoefficients>, numOrders> table {};

    for (int order = 0; order < numOrders; ++order)
        for (int tap = 0; tap < cornerSpan; ++tap)
            for (int q = 0; q < numCoefficients; ++q)
                table[(size_t) order][(size_t) q][(size_t) tap]
                    = OversamplingCoefficients::cornerResiduals[(size_t) (order * cornerSpan + tap)][(size_t) q];

    return table;
}();

// Newton steps after the straight line's crossing: each one squares the
// error, and the line is already within a few hundredths of a sample.
constexpr int newtonSteps = 2;

}

CornerCorrectedClip::CornerCorrectedClip (int maximumBlockLength, int maximumExtraDelay)
    : signal (cornerSpan - 1, maximumBlockLength),
      pending ((size_t) (maximumBlockLength + lookAhead + maximumExtraDelay), 0.0f),
      corners ((size_t) (2 * maximumBlockLength)),
      shapes ((size_t) (2 * maximumBlockLength)),
      maximumDelay (lookAhead + maximumExtraDelay)
{
}

void CornerCorrectedClip::reset (int extraDelay) noexcept
{
    signal.clear();
    std::fill (pending.begin(), pending.end(), 0.0f);
    delay = std::clamp (lookAhead + extraDelay, lookAhead, maximumDelay);
}

// Four corners at a time, each in a lane of its own: the crossing
// polynomial's coefficients from the 8 samples around the corner, Newton's
// method for its crossing from the straight line's, and the polynomial's
// derivatives there. A short last batch repeats its last corner.
void CornerCorrectedClip::measureCorners (const float* samples, int numCorners) noexcept
{
    using namespace FourLanes;
    using OversamplingCoefficients::crossingPolynomial;

    for (int first = 0; first < numCorners; first += 4)
    {
        const float* at[4];
        float thresholds[4], directions[4];

        for (int lane = 0; lane < 4; ++lane)
        {
            const auto& corner = corners[(size_t) std::min (first + lane, numCorners - 1)];
            at[lane] = samples + corner.interval;
            thresholds[lane] = corner.threshold;
            directions[lane] = corner.direction;
        }

        __m128 window[cornerSpan];

        for (int i = 0; i < cornerSpan; ++i)
        {
            const auto offset = i - (cornerHalfWidth - 1);
            window[i] = _mm_setr_ps (at[0][offset], at[1][offset], at[2][offset], at[3][offset]);
        }

        __m128 poly[numCoefficients], slopes[numCoefficients - 1], curvatures[numCoefficients - 2], thirds[numCoefficients - 3];

        for (int q = 0; q < numCoefficients; ++q)
        {
            auto sum = _mm_setzero_ps();

            for (int i = 0; i < cornerSpan; ++i)
                sum = plus (sum, times (all (crossingPolynomial[(size_t) q][(size_t) i]), window[i]));

            poly[q] = sum;
        }

        for (int q = 1; q < numCoefficients; ++q)
            slopes[q - 1] = times (all ((float) q), poly[q]);

        for (int q = 2; q < numCoefficients; ++q)
            curvatures[q - 2] = times (all ((float) (q * (q - 1))), poly[q]);

        for (int q = 3; q < numCoefficients; ++q)
            thirds[q - 3] = times (all ((float) (q * (q - 1) * (q - 2))), poly[q]);

        const auto threshold = _mm_loadu_ps (thresholds);
        const auto before = window[cornerHalfWidth - 1], after = window[cornerHalfWidth];
        auto d = withinInterval (_mm_div_ps (_mm_sub_ps (threshold, before), _mm_sub_ps (after, before)));

        for (int step = 0; step < newtonSteps; ++step)
        {
            const auto value = _mm_sub_ps (polynomialAt<numCoefficients> (poly, d), threshold);
            d = withinInterval (_mm_sub_ps (d, _mm_div_ps (value, polynomialAt<numCoefficients - 1> (slopes, d))));
        }

        // The jumps at the corner, in the units of a sample, with the sign of
        // the change the clip makes: entering the clip, the clipped part starts
        // to grow along the signal's Taylor series; leaving it, it stops.
        const auto direction = _mm_loadu_ps (directions);
        float offsets[4], jumps[numOrders][4];
        _mm_storeu_ps (offsets, d);
        _mm_storeu_ps (jumps[0], times (direction, polynomialAt<numCoefficients - 1> (slopes, d)));
        _mm_storeu_ps (jumps[1], times (direction, polynomialAt<numCoefficients - 2> (curvatures, d)));
        _mm_storeu_ps (jumps[2], times (direction, polynomialAt<numCoefficients - 3> (thirds, d)));

        for (int lane = 0; lane < 4 && first + lane < numCorners; ++lane)
            shapes[(size_t) (first + lane)] = { offsets[lane], { jumps[0][lane], jumps[1][lane], jumps[2][lane] } };
    }
}

// The band-limited corner replaces the plain one: each order's residual at
// the crossing for the eight taps, by Horner's rule in two vectors of four
// taps, weighted by the jump of that order. clipped[0] is the clipped sample
// before the crossing.
void CornerCorrectedClip::correctCorner (const CornerShape& shape, float* clipped) const noexcept
{
    using namespace FourLanes;
    const auto d = all (shape.offset);
    auto* first = clipped - (cornerHalfWidth - 1);

    for (int half = 0; half < 2; ++half)
    {
        __m128 correction = _mm_setzero_ps();

        for (int order = 0; order < numOrders; ++order)
        {
            __m128 coefficients[numCoefficients];

            for (int q = 0; q < numCoefficients; ++q)
                coefficients[q] = _mm_loadu_ps (residualsByPower[(size_t) order][(size_t) q].data() + 4 * half);

            correction = plus (correction, times (all (shape.jumps[order]), polynomialAt<numCoefficients> (coefficients, d)));
        }

        _mm_storeu_ps (first + 4 * half, plus (_mm_loadu_ps (first + 4 * half), correction));
    }
}

void CornerCorrectedClip::process (const float* input, int numSamples, float ceilingGain, float* output) noexcept
{
    auto* samples = signal.block();
    std::copy (input, input + numSamples, samples);

    auto* clipped = pending.data() + delay;

    for (int i = 0; i < numSamples; ++i)
        clipped[i] = clippedAtCeiling (samples[i], ceilingGain);

    // The interval from each new sample's fourth predecessor on: its
    // polynomial reaches the new sample.
    int numCorners = 0;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto interval = i - cornerHalfWidth;
        const auto* at = samples + interval;

        if ((at[0] > ceilingGain) != (at[1] > ceilingGain))
            corners[(size_t) numCorners++] = { interval, ceilingGain, at[1] > ceilingGain ? -1.0f : 1.0f };

        if ((at[0] < -ceilingGain) != (at[1] < -ceilingGain))
            corners[(size_t) numCorners++] = { interval, -ceilingGain, at[1] < -ceilingGain ? -1.0f : 1.0f };
    }

    measureCorners (samples, numCorners);

    for (int k = 0; k < numCorners; ++k)
        correctCorner (shapes[(size_t) k], clipped + corners[(size_t) k].interval);

    std::copy (pending.begin(), pending.begin() + numSamples, output);
    std::copy (pending.begin() + numSamples, pending.begin() + numSamples + delay, pending.begin());
    signal.advance (numSamples);
}
