#include "CornerCorrectedClip.h"

#include "ClippingSteps.h"
#include "OversamplingCoefficients.h"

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

// Within [0, 1]; NaN becomes 0.
inline float withinInterval (float d) noexcept
{
    return d > 0.0f ? (d < 1.0f ? d : 1.0f) : 0.0f;
}

}

CornerCorrectedClip::CornerCorrectedClip (int maximumBlockLength, int maximumExtraDelay)
    : signal (cornerSpan - 1, maximumBlockLength),
      pending ((size_t) (maximumBlockLength + lookAhead + maximumExtraDelay), 0.0f),
      maximumDelay (lookAhead + maximumExtraDelay)
{
}

void CornerCorrectedClip::reset (int extraDelay) noexcept
{
    signal.clear();
    std::fill (pending.begin(), pending.end(), 0.0f);
    delay = std::clamp (lookAhead + extraDelay, lookAhead, maximumDelay);
}

// samples[0] and samples[1] lie either side of the crossing; clipped[0] is the
// clipped sample at samples[0].
void CornerCorrectedClip::correctCorner (const float* samples, float* clipped, float threshold, bool entering) noexcept
{
    const auto* window = samples - (cornerHalfWidth - 1);
    float poly[numCoefficients] = {};

    for (int i = 0; i < cornerSpan; ++i)
        for (int q = 0; q < numCoefficients; ++q)
            poly[q] += lagrangeBySample[(size_t) i][(size_t) q] * window[i];

    auto d = withinInterval ((threshold - samples[0]) / (samples[1] - samples[0]));

    for (int step = 0; step < newtonSteps; ++step)
    {
        auto value = poly[numCoefficients - 1];
        auto slope = 0.0f;

        for (int q = numCoefficients - 2; q >= 0; --q)
        {
            slope = slope * d + value;
            value = value * d + poly[q];
        }

        d = withinInterval (d - (value - threshold) / slope);
    }

    float powers[numCoefficients];
    powers[0] = 1.0f;

    for (int q = 1; q < numCoefficients; ++q)
        powers[q] = powers[q - 1] * d;

    // The jumps at the corner: the signal's derivatives there, in the units of a sample.
    float derivatives[numOrders] = {};

    for (int q = 1; q < numCoefficients; ++q)
        derivatives[0] += (float) q * poly[q] * powers[q - 1];

    for (int q = 2; q < numCoefficients; ++q)
        derivatives[1] += (float) (q * (q - 1)) * poly[q] * powers[q - 2];

    for (int q = 3; q < numCoefficients; ++q)
        derivatives[2] += (float) (q * (q - 1) * (q - 2)) * poly[q] * powers[q - 3];

    // Entering the clip, the clipped part starts to grow along the signal's
    // Taylor series; leaving it, it stops. The band-limited corner replaces the
    // plain one.
    const auto direction = entering ? -1.0f : 1.0f;
    float corrections[cornerSpan] = {};

    for (int order = 0; order < numOrders; ++order)
        for (int q = 0; q < numCoefficients; ++q)
        {
            const auto weight = direction * derivatives[order] * powers[q];

            for (int tap = 0; tap < cornerSpan; ++tap)
                corrections[tap] += weight * residualsByPower[(size_t) order][(size_t) q][(size_t) tap];
        }

    for (int tap = 0; tap < cornerSpan; ++tap)
        clipped[tap - (cornerHalfWidth - 1)] += corrections[tap];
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
    for (int i = 0; i < numSamples; ++i)
    {
        const auto interval = i - cornerHalfWidth;
        const auto* at = samples + interval;

        if ((at[0] > ceilingGain) != (at[1] > ceilingGain))
            correctCorner (at, clipped + interval, ceilingGain, at[1] > ceilingGain);

        if ((at[0] < -ceilingGain) != (at[1] < -ceilingGain))
            correctCorner (at, clipped + interval, -ceilingGain, at[1] < -ceilingGain);
    }

    std::copy (pending.begin(), pending.begin() + numSamples, output);
    std::copy (pending.begin() + numSamples, pending.begin() + numSamples + delay, pending.begin());
    signal.advance (numSamples);
}
