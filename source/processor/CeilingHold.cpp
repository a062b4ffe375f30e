#include "CeilingHold.h"

#include "ClippingSteps.h"
#include "OversamplingCoefficients.h"

#include <algorithm>

namespace
{
using OversamplingCoefficients::peakInterpolator;
constexpr int interpolatorReachBack = 5;                                     // taps -5 to 6
constexpr int numTaps = (int) peakInterpolator.size();
constexpr int numCoefficients = (int) peakInterpolator[0].size();
constexpr int interpolatorReachAhead = numTaps - 1 - interpolatorReachBack;

// A twice-rate sample this close to the ceiling may lie beside a peak above it:
// the nearest sample to a peak of a 22 kHz ripple is at most 25 % lower.
constexpr float candidateShare = 0.75f;
constexpr int newtonSteps = 3;

// A candidate is examined once the interpolator's reach after it has come in;
// its polynomial may start a sample before it and reaches back further.
constexpr int historyLength = interpolatorReachAhead + interpolatorReachBack + 1;

static_assert (CeilingHold::delay >= PeakEnvelope::boxHalfWidth + PeakEnvelope::smoothingSamples / 2
                                     + (interpolatorReachAhead + 2) / 2 - 1,
               "the hold waits for every peak whose box reaches into its window");

std::int64_t halvedDown (std::int64_t value) noexcept
{
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

inline float withinInterval (float d) noexcept
{
    return d > 0.0f ? (d < 1.0f ? d : 1.0f) : 0.0f;
}


// A twice-rate time as a base-rate one.
SampleTime baseRateTime (std::int64_t twiceRateSample, float fraction) noexcept
{
    const auto sample = halvedDown (twiceRateSample);
    auto time = SampleTime { sample, ((float) (twiceRateSample - 2 * sample) + fraction) * 0.5f };

    if (time.fraction >= 1.0f)
        time = { time.sample + 1, time.fraction - 1.0f };

    return time;
}

struct Peak
{
    float offset, height;   // in twice-rate samples after `start`, and how high
};

// The largest value of sign * signal within [start, start + 1], from the
// interpolator's polynomial, by Newton's method on its slope from the
// parabola through the three samples around the candidate.
Peak peakAfter (const float* start, float sign, float firstGuess) noexcept
{
    float poly[numCoefficients] = {};

    for (int j = 0; j < numTaps; ++j)
    {
        const auto sample = sign * start[j - interpolatorReachBack];

        for (int q = 0; q < numCoefficients; ++q)
            poly[q] += sample * peakInterpolator[(size_t) j][(size_t) q];
    }

    auto d = withinInterval (firstGuess);

    for (int step = 0; step < newtonSteps; ++step)
    {
        auto slope = (float) (numCoefficients - 1) * poly[numCoefficients - 1];
        auto curvature = 0.0f;

        for (int q = numCoefficients - 2; q >= 1; --q)
        {
            curvature = curvature * d + slope;
            slope = slope * d + (float) q * poly[q];
        }

        d = withinInterval (d - slope / curvature);
    }

    auto height = poly[numCoefficients - 1];

    for (int q = numCoefficients - 2; q >= 0; --q)
        height = height * d + poly[q];

    return { d, height };
}
}

CeilingHold::CeilingHold (int maximumBlockLength)
    : twiceRate (historyLength, 2 * maximumBlockLength),
      delayed (delay, maximumBlockLength)
{
}

void CeilingHold::reset() noexcept
{
    twiceRate.clear();
    delayed.clear();
    envelope.reset (0);
    position = 0;
    nextCandidate = 0;
    wasHolding = false;
}

void CeilingHold::findPeaks (std::int64_t last, float ceilingGain) noexcept
{
    const auto* samples = twiceRate.block() - 2 * position;

    for (auto m = nextCandidate; m <= last; ++m)
    {
        const auto* at = samples + m;
        const auto centre = std::abs (at[0]), before = std::abs (at[-1]), after = std::abs (at[1]);

        if (! (centre > candidateShare * ceilingGain && centre >= before && centre > after))
            continue;

        // The peak lies within a sample of the candidate: on the side the
        // parabola through the three samples points to, or, where the search
        // there ends at the candidate, on the other side.
        const auto sign = at[0] > 0.0f ? 1.0f : -1.0f;
        const auto curvature = before - 2.0f * centre + after;
        const auto vertex = curvature < 0.0f ? 0.5f * (before - after) / curvature : 0.0f;
        auto offset = vertex >= 0.0f ? 0 : -1;
        auto peak = peakAfter (at + offset, sign, vertex - (float) offset);

        if (peak.offset == (float) -offset)
        {
            offset = -1 - offset;
            peak = peakAfter (at + offset, sign, (float) -offset);
        }

        const auto height = std::max (peak.height, centre);

        if (height > ceilingGain)
            envelope.addPeak (baseRateTime (m + offset, peak.offset), 1.0f - ceilingGain / height);
    }

    nextCandidate = last + 1;
}

void CeilingHold::process (const float* samples, const float* between, int numSamples, float ceilingGain, bool holding,
                           float* output) noexcept
{
    auto* delayedSamples = delayed.block();
    std::copy (samples, samples + numSamples, delayedSamples);

    if (holding)
    {
        auto* twice = twiceRate.block();

        for (int i = 0; i < numSamples; ++i)
        {
            twice[2 * i] = samples[i];
            twice[2 * i + 1] = between[i];
        }

        // After a pause the history is stale: look only at the new samples.
        if (! wasHolding)
        {
            envelope.reset (position);
            nextCandidate = 2 * position + interpolatorReachBack + 1;
        }

        const auto newest = 2 * (position + numSamples) - 1;
        const auto lastCandidate = newest - interpolatorReachAhead;
        findPeaks (lastCandidate, ceilingGain);

        // Every peak still to be found lies after the last candidate less one sample.
        envelope.settleUpTo (halvedDown (lastCandidate) - PeakEnvelope::boxHalfWidth);
    }

    for (int i = 0; i < numSamples; ++i)
    {
        auto sample = delayedSamples[i - delay];

        if (holding)
            sample = clippedAtCeiling (sample * (1.0f - envelope.reductionAt (position + i - delay)), ceilingGain);

        output[i] = sample;
    }

    delayed.advance (numSamples);

    if (holding)
        twiceRate.advance (2 * numSamples);

    position += numSamples;
    wasHolding = holding;
}
