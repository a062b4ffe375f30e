#include "TwiceRatePeaks.h"

#include "../lanes/FourLanes.h"
#include "../lanes/LaneKernels.h"
#include "../lanes/ProcessorLanes.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int interpolatorReachBack = -PeakInterpolation::firstTap;
constexpr int interpolatorReachAhead = (int) PeakInterpolation::interpolator.size() - 1 - interpolatorReachBack;

// A peak above the ceiling lies beside a local maximum whose parabola through
// it and its neighbours peaks this close to the ceiling: the parabola's peak
// of a ripple at the base rate's Nyquist frequency is at most 12 % lower.
constexpr float candidateShare = 0.85f;

static_assert (TwiceRatePeaks::foundAfter == (interpolatorReachAhead + 2) / 2, "a peak lies within a sample of its candidate");

// Four magnitudes from an address not necessarily aligned.
__m128 magnitudes (const float* samples) noexcept
{
    return _mm_andnot_ps (_mm_set1_ps (-0.0f), _mm_loadu_ps (samples));
}

// A twice-rate time as a base-rate one.
SampleTime baseRateTime (std::int64_t twiceRateSample, float fraction) noexcept
{
    const auto sample = twiceRateSample >> 1;   // rounded down, before the block too
    auto time = SampleTime { sample, ((float) (twiceRateSample - 2 * sample) + fraction) * 0.5f };

    if (time.fraction >= 1.0f)
        time = { time.sample + 1, time.fraction - 1.0f };

    return time;
}
}

TwiceRatePeaks::TwiceRatePeaks (int maximumBlockLength)
    : samples (historyLength, 2 * maximumBlockLength),
      candidates ((size_t) (2 * maximumBlockLength + historyLength)),
      signs (candidates.size()),
      measures (candidates.size())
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
    using namespace Lanes;
    const auto* signal = samples.block();
    auto numCandidates = 0;

    for (auto m = (int) (nextCandidate - 2 * position); m <= (int) (last - 2 * position); m += 4)
    {
        // The parabola's peak c + (b - a)^2 / (8 bend) passes the threshold,
        // with bend = 2 c - a - b > 0 at a local maximum.
        const auto threshold = times (all (candidateShare), _mm_setr_ps (ceilings[m >> 1], ceilings[(m + 1) >> 1], ceilings[(m + 2) >> 1],
                                                                ceilings[(m + 3) >> 1]));
        const auto centre = magnitudes (signal + m), before = magnitudes (signal + m - 1), after = magnitudes (signal + m + 1);
        const auto bend = minus (plus (centre, centre), plus (before, after));
        const auto difference = minus (before, after);
        const auto reach = plus (times (times (all (8.0f), bend), minus (centre, threshold)), times (difference, difference));
        const auto isCandidate = _mm_and_ps (_mm_and_ps (_mm_cmpgt_ps (reach, _mm_setzero_ps()), _mm_cmpge_ps (centre, before)),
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

// Each candidate turned over where it is negative and measured by the lanes'
// kernel: the peak lies within a sample of it, on the side the
// interpolation's slope there points to.
int TwiceRatePeaks::measurePeaks (int numCandidates, const float* ceilings, std::int64_t position, Peak* peaks) noexcept
{
    const auto* signal = samples.block();

    for (int i = 0; i < numCandidates; ++i)
        signs[(size_t) i] = std::copysign (1.0f, signal[candidates[(size_t) i]]);

    (Lanes::processorHasEightLanes ? LaneKernels::measureTurns<__m256, PeakInterpolation> : LaneKernels::measureTurns<__m128, PeakInterpolation>) (
        signal, candidates.data(), signs.data(), numCandidates, measures.data());

    int numPeaks = 0;

    for (int i = 0; i < numCandidates; ++i)
    {
        const auto& measure = measures[(size_t) i];
        const auto at = candidates[(size_t) i];
        const auto time = baseRateTime (2 * position + at + (int) measure.start, measure.offset);
        const auto ceiling = ceilings[time.sample - position];
        const auto height = std::max (measure.height, std::abs (signal[at]));

        if (height > ceiling)
            peaks[numPeaks++] = { time, ceiling / height };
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
