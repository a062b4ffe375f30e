#include "CeilingHold.h"

#include "../../engine/ClippingSteps.h"
#include "../FourLanes.h"
#include "../OversamplingCoefficients.h"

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
constexpr int newtonSteps = 2;

// A candidate is examined once the interpolator's reach after it has come in;
// its polynomial may start a sample before it and reaches back further.
constexpr int historyLength = interpolatorReachAhead + interpolatorReachBack + 1;

static_assert (CeilingHold::delay >= PeakEnvelope::boxHalfWidth + PeakEnvelope::smoothingSamples / 2
                                     + (interpolatorReachAhead + 2) / 2 - 1,
               "the hold waits for every peak whose box reaches into its window");

// Four magnitudes from an address not necessarily aligned.
__m128 magnitudes (const float* samples) noexcept
{
    return _mm_andnot_ps (_mm_set1_ps (-0.0f), _mm_loadu_ps (samples));
}

std::int64_t halvedDown (std::int64_t value) noexcept
{
    return value >= 0 ? value / 2 : -((1 - value) / 2);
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
}

CeilingHold::CeilingHold (int maximumBlockLength)
    : twiceRate (historyLength, 2 * maximumBlockLength),
      delayed (delay, maximumBlockLength),
      candidates ((size_t) (2 * maximumBlockLength + historyLength)),
      reductions ((size_t) maximumBlockLength),
      envelope (maximumBlockLength)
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

// Four twice-rate samples at a time; each candidate's offset from the block's
// start is written, and the count moves on past it only if it is one.
int CeilingHold::findCandidates (std::int64_t last, float ceilingGain) noexcept
{
    using namespace FourLanes;
    const auto* samples = twiceRate.block();
    const auto threshold = all (candidateShare * ceilingGain);
    auto numCandidates = 0;

    for (auto m = (int) (nextCandidate - 2 * position); m <= (int) (last - 2 * position); m += 4)
    {
        const auto centre = magnitudes (samples + m), before = magnitudes (samples + m - 1), after = magnitudes (samples + m + 1);
        const auto isCandidate = _mm_and_ps (_mm_and_ps (_mm_cmpgt_ps (centre, threshold), _mm_cmpge_ps (centre, before)),
                                             _mm_cmpgt_ps (centre, after));
        const auto lanes = _mm_movemask_ps (isCandidate) & ((1 << std::min (4, (int) (last - 2 * position) - m + 1)) - 1);

        for (int lane = 0; lane < 4; ++lane)
        {
            candidates[(size_t) numCandidates] = m + lane;
            numCandidates += (lanes >> lane) & 1;
        }
    }

    nextCandidate = last + 1;
    return numCandidates;
}

// Four candidates at a time, each in a lane of its own. The peak lies within a
// sample of the candidate, on the side the interpolator's slope there points
// to; Newton's method on the slope of the interpolator's polynomial over that
// sample finds it, from the vertex of the parabola through the candidate and
// its neighbours. A short last batch repeats its last candidate.
void CeilingHold::measurePeaks (int numCandidates, float ceilingGain) noexcept
{
    using namespace FourLanes;
    const auto* samples = twiceRate.block();

    for (int first = 0; first < numCandidates; first += 4)
    {
        int at[4];

        for (int lane = 0; lane < 4; ++lane)
            at[lane] = candidates[(size_t) std::min (first + lane, numCandidates - 1)];

        // Around each candidate, the samples from one before the interpolator's
        // reach back to its reach ahead, turned over where the candidate is negative.
        constexpr int centre = interpolatorReachBack + 1;
        __m128 window[numTaps + 1];

        for (int k = 0; k + 4 <= numTaps; k += 4)
        {
            auto first0 = _mm_loadu_ps (samples + at[0] + k - centre), first1 = _mm_loadu_ps (samples + at[1] + k - centre),
                 first2 = _mm_loadu_ps (samples + at[2] + k - centre), first3 = _mm_loadu_ps (samples + at[3] + k - centre);
            _MM_TRANSPOSE4_PS (first0, first1, first2, first3);
            window[k] = first0;
            window[k + 1] = first1;
            window[k + 2] = first2;
            window[k + 3] = first3;
        }

        constexpr int last = numTaps - centre;
        window[numTaps] = _mm_setr_ps (samples[at[0] + last], samples[at[1] + last], samples[at[2] + last], samples[at[3] + last]);
        const auto signs = _mm_and_ps (window[centre], all (-0.0f));

        for (auto& sample : window)
            sample = _mm_xor_ps (sample, signs);

        const auto before = window[centre - 1], after = window[centre + 1];
        const auto curvature = _mm_sub_ps (plus (before, after), plus (window[centre], window[centre]));
        const auto vertex = _mm_and_ps (_mm_cmplt_ps (curvature, _mm_setzero_ps()),
                                        _mm_div_ps (times (all (0.5f), _mm_sub_ps (before, after)), curvature));

        auto slope = _mm_setzero_ps();

        for (int j = 0; j < numTaps; ++j)
            slope = plus (slope, times (window[j + 1], all (peakInterpolator[(size_t) j][1])));

        // The interval from the candidate on where the slope rises, else the one before it.
        const auto fromCandidate = _mm_cmpge_ps (slope, _mm_setzero_ps());
        __m128 poly[numCoefficients];

        for (int q = 0; q < numCoefficients; ++q)
            poly[q] = _mm_setzero_ps();

        for (int j = 0; j < numTaps; ++j)
        {
            const auto sample = _mm_or_ps (_mm_and_ps (fromCandidate, window[j + 1]), _mm_andnot_ps (fromCandidate, window[j]));

            for (int q = 0; q < numCoefficients; ++q)
                poly[q] = plus (poly[q], times (sample, all (peakInterpolator[(size_t) j][(size_t) q])));
        }

        __m128 slopes[numCoefficients - 1], curvatures[numCoefficients - 2];

        for (int q = 1; q < numCoefficients; ++q)
            slopes[q - 1] = times (all ((float) q), poly[q]);

        for (int q = 2; q < numCoefficients; ++q)
            curvatures[q - 2] = times (all ((float) (q * (q - 1))), poly[q]);

        const auto intervalStart = _mm_andnot_ps (fromCandidate, all (-1.0f));
        auto d = withinInterval (_mm_sub_ps (vertex, intervalStart));

        for (int step = 0; step < newtonSteps; ++step)
            d = withinInterval (_mm_sub_ps (d, _mm_div_ps (polynomialAt<numCoefficients - 1> (slopes, d),
                                                           polynomialAt<numCoefficients - 2> (curvatures, d))));

        const auto height = _mm_max_ps (polynomialAt<numCoefficients> (poly, d), window[centre]);
        float offsets[4], heights[4], peakReductions[4], starts[4];
        _mm_storeu_ps (offsets, d);
        _mm_storeu_ps (heights, height);
        _mm_storeu_ps (peakReductions, _mm_sub_ps (all (1.0f), _mm_div_ps (all (ceilingGain), height)));
        _mm_storeu_ps (starts, intervalStart);

        for (int lane = 0; lane < 4 && first + lane < numCandidates; ++lane)
            if (heights[lane] > ceilingGain)
                envelope.addPeak (baseRateTime (2 * position + at[lane] + (int) starts[lane], offsets[lane]), peakReductions[lane]);
    }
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
        measurePeaks (findCandidates (lastCandidate, ceilingGain), ceilingGain);

        // Every peak still to be found lies after the last candidate less one sample.
        envelope.settleUpTo (halvedDown (lastCandidate) - PeakEnvelope::boxHalfWidth);
    }

    if (holding)
    {
        envelope.takeReductions (position - delay, numSamples, reductions.data());

        for (int i = 0; i < numSamples; ++i)
            output[i] = clippedAtCeiling (delayedSamples[i - delay] * (1.0f - reductions[(size_t) i]), ceilingGain);
    }
    else
    {
        std::copy (delayedSamples - delay, delayedSamples - delay + numSamples, output);
    }

    delayed.advance (numSamples);

    if (holding)
        twiceRate.advance (2 * numSamples);

    position += numSamples;
    wasHolding = holding;
}
