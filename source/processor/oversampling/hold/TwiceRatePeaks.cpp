#include "TwiceRatePeaks.h"

#include "../FourLanes.h"
#include "../OversamplingCoefficients.h"

#include <algorithm>

namespace
{
using OversamplingCoefficients::peakInterpolator;
constexpr int interpolatorReachBack = 5;                                     // taps -5 to 6
constexpr int numTaps = (int) peakInterpolator.size();
constexpr size_t numCoefficients = peakInterpolator[0].size();
constexpr int interpolatorReachAhead = numTaps - 1 - interpolatorReachBack;
constexpr int newtonSteps = 2;

// A peak above the ceiling lies beside a local maximum whose parabola through
// it and its neighbours peaks this close to the ceiling: the parabola's peak
// of a ripple at the base rate's Nyquist frequency is at most 12 % lower.
constexpr float candidateShare = 0.85f;

// The slope of the interpolated signal at the start of an interval: each tap's weight.
constexpr auto slopeAtStart = FourLanes::slopeWeightsAtStart (peakInterpolator);

static_assert (TwiceRatePeaks::foundAfter == (interpolatorReachAhead + 2) / 2, "a peak lies within a sample of its candidate");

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

TwiceRatePeaks::TwiceRatePeaks (int maximumBlockLength)
    : samples (historyLength, 2 * maximumBlockLength),
      candidates ((size_t) (2 * maximumBlockLength + historyLength))
{
}

void TwiceRatePeaks::reset (std::int64_t position) noexcept
{
    samples.clear();
    nextCandidate = 2 * position + interpolatorReachBack + 1;
}

// Four twice-rate samples at a time; each candidate's offset from the block's
// start is written, and the count moves on past it only if it is one.
int TwiceRatePeaks::findCandidates (std::int64_t last, const float* ceilings, std::int64_t position) noexcept
{
    using namespace FourLanes;
    const auto* signal = samples.block();
    auto numCandidates = 0;

    for (auto m = (int) (nextCandidate - 2 * position); m <= (int) (last - 2 * position); m += 4)
    {
        const auto threshold = times (all (candidateShare), _mm_setr_ps (ceilings[halvedDown (m)], ceilings[halvedDown (m + 1)],
                                                                ceilings[halvedDown (m + 2)], ceilings[halvedDown (m + 3)]));
        const auto centre = magnitudes (signal + m), before = magnitudes (signal + m - 1), after = magnitudes (signal + m + 1);
        const auto bend = minus (plus (centre, centre), plus (before, after));
        const auto difference = minus (before, after);
        const auto parabolaPeak = plus (centre, _mm_div_ps (times (difference, difference), times (all (8.0f), bend)));
        const auto isCandidate = _mm_and_ps (_mm_and_ps (_mm_cmpgt_ps (parabolaPeak, threshold), _mm_cmpge_ps (centre, before)),
                                             _mm_cmpgt_ps (centre, after));
        const auto lanes = _mm_movemask_ps (isCandidate) & ((1 << std::min (4, (int) (last - 2 * position) - m + 1)) - 1);

        for (int lane = 0; lane < 4; ++lane)
        {
            candidates[(size_t) numCandidates] = m + lane;
            numCandidates += (lanes >> lane) & 1;
        }
    }

    nextCandidate = std::max (nextCandidate, last + 1);
    return numCandidates;
}

// Four candidates at a time, each in a lane of its own. The peak lies within a
// sample of the candidate, on the side the interpolator's slope there points
// to; Newton's method on the slope of the interpolator's polynomial over that
// sample finds it, from the vertex of the parabola through the candidate and
// its neighbours. A short last batch repeats its last candidate.
int TwiceRatePeaks::measurePeaks (int numCandidates, const float* ceilings, std::int64_t position, Peak* peaks) noexcept
{
    using namespace FourLanes;
    const auto* signal = samples.block();
    int numPeaks = 0;

    for (int first = 0; first < numCandidates; first += 4)
    {
        int at[4];

        for (int lane = 0; lane < 4; ++lane)
            at[lane] = candidates[(size_t) std::min (first + lane, numCandidates - 1)];

        // Around each candidate, the samples from one before the interpolator's
        // reach back to its reach ahead, turned over where the candidate is negative.
        constexpr int centre = interpolatorReachBack + 1;
        __m128 window[numTaps + 1];
        const float* around[4] = { signal + at[0] - centre, signal + at[1] - centre, signal + at[2] - centre, signal + at[3] - centre };
        gatherWindows (around, 0, window);
        const auto signs = _mm_and_ps (window[centre], all (-0.0f));

        for (auto& sample : window)
            sample = _mm_xor_ps (sample, signs);

        const auto before = window[centre - 1], after = window[centre + 1];
        const auto curvature = minus (plus (before, after), plus (window[centre], window[centre]));
        const auto vertex = _mm_and_ps (_mm_cmplt_ps (curvature, _mm_setzero_ps()),
                                        _mm_div_ps (times (all (0.5f), minus (before, after)), curvature));

        // The interval from the candidate on where the slope rises, else the one before it.
        auto slope = _mm_setzero_ps();

        for (int j = 0; j < numTaps; ++j)
            slope = plus (slope, times (all (slopeAtStart[(size_t) j]), window[j + 1]));

        const auto ahead = _mm_cmpge_ps (slope, _mm_setzero_ps());
        __m128 chosen[numTaps];

        for (int j = 0; j < numTaps; ++j)
            chosen[j] = _mm_or_ps (_mm_and_ps (ahead, window[j + 1]), _mm_andnot_ps (ahead, window[j]));

        const Polynomial<numCoefficients> polynomial (chosen, peakInterpolator);
        const auto intervalStart = _mm_andnot_ps (ahead, all (-1.0f));
        const auto d = polynomial.solve<1> (withinInterval (minus (vertex, intervalStart)), _mm_setzero_ps(), newtonSteps);
        const auto height = _mm_max_ps (polynomial.at<0> (d), window[centre]);

        float offsets[4], heights[4], starts[4];
        _mm_storeu_ps (offsets, d);
        _mm_storeu_ps (heights, height);
        _mm_storeu_ps (starts, intervalStart);

        for (int lane = 0; lane < 4 && first + lane < numCandidates; ++lane)
        {
            const auto time = baseRateTime (2 * position + at[lane] + (int) starts[lane], offsets[lane]);
            const auto ceiling = ceilings[time.sample - position];

            if (heights[lane] > ceiling)
                peaks[numPeaks++] = { time, ceiling / heights[lane] };
        }
    }

    return numPeaks;
}

int TwiceRatePeaks::find (const float* twiceRateSamples, const float* ceilings, int numSamples, std::int64_t position, int wait,
                          Peak* peaks) noexcept
{
    auto* signal = samples.block();
    std::copy (twiceRateSamples, twiceRateSamples + 2 * numSamples, signal);

    const auto newest = 2 * (position + numSamples) - 1;
    const auto numPeaks = measurePeaks (findCandidates (newest - interpolatorReachAhead - 2 * wait, ceilings, position),
                                        ceilings, position, peaks);
    samples.advance (2 * numSamples);
    return numPeaks;
}
