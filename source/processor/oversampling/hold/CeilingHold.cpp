#include "CeilingHold.h"

#include "../../engine/ClippingSteps.h"
#include "../lanes/FourLanes.h"
#include "TruePeakFilter.h"

#include <algorithm>

namespace
{
// A peak's reduction holds over the samples beside it and the rise before it;
// a meter reading's over the 12 samples it is read from, which end at the
// sample it is read at (the request lies at their middle). Either holds for a
// while after the peak and is then released slowly, so that the gain of a
// steady signal stays steady.
constexpr int holdSamples = 512, releaseSamples = 256;
constexpr PeakEnvelope::Shape samplePeakShape { 3, 12, holdSamples, releaseSamples };
constexpr PeakEnvelope::Shape truePeakShape { TruePeakFilter::numTaps / 2, 2, holdSamples, releaseSamples };
constexpr float readingMiddle = (TruePeakFilter::numTaps - 1) / 2.0f;

// The meter's requests go in once every phase has found its peaks up to them:
// a peak lies within half a sample of where the next block's search starts.
constexpr int meterRequestsWait = TwiceRatePeaks::foundAfter + 1 + (int) readingMiddle + 1;

// An envelope settled up to `wait` samples before the newest, less a box, must
// reach half an attack window past the last sample it is asked for.
constexpr bool waitsLongEnough (const PeakEnvelope::Shape& shape, int wait)
{
    return wait + shape.boxBefore() <= CeilingHold::delay + 1 - shape.attackSamples / 2;
}

static_assert (waitsLongEnough (samplePeakShape, TwiceRatePeaks::foundAfter) && waitsLongEnough (truePeakShape, meterRequestsWait),
               "the hold waits for every peak whose box reaches into its window");

static_assert (CeilingHold::delay + std::max (samplePeakShape.memory(), truePeakShape.memory()) + TruePeakFilter::numTaps <= CeilingHold::memory,
               "the hold's memory covers its envelopes' and its meter's");

// The meter reads at twice the rate from every second twice-rate sample back.
constexpr int meterReach = 2 * (TruePeakFilter::numTaps - 1);
static_assert (meterReach <= TwiceRatePeaks::historyLength, "the twice-rate history holds what the meter reads");

// The meter's taps by tap, the four phases side by side.
constexpr auto meterTaps = []
{
    std::array<std::array<float, TruePeakFilter::numPhases>, TruePeakFilter::numTaps> byTap {};

    for (size_t k = 0; k < byTap.size(); ++k)
        for (size_t p = 0; p < byTap[k].size(); ++p)
            byTap[k][p] = TruePeakFilter::taps[p][k];

    return byTap;
}();

// A reading's request lies at the middle of the samples it is read from,
// 5.5 samples before it.
static_assert (TruePeakFilter::numTaps == 12);

SampleTime middleOfReading (SampleTime time) noexcept
{
    const SampleTime middle { time.sample - 6, time.fraction + 0.5f };
    return middle.fraction >= 1.0f ? SampleTime { middle.sample + 1, middle.fraction - 1.0f } : middle;
}

bool earlier (const TwiceRatePeaks::Peak& a, const TwiceRatePeaks::Peak& b) noexcept
{
    return a.time.sample != b.time.sample ? a.time.sample < b.time.sample : a.time.fraction < b.time.fraction;
}
}

CeilingHold::CeilingHold (int maximumBlockLength)
    : delayed (delay, maximumBlockLength),
      delayedCeilings (delay, maximumBlockLength),
      twiceRate (TwiceRatePeaks::historyLength, 2 * maximumBlockLength),
      signalPeaks (maximumBlockLength),
      meterPeaks { TwiceRatePeaks (maximumBlockLength), TwiceRatePeaks (maximumBlockLength), TwiceRatePeaks (maximumBlockLength),
                   TwiceRatePeaks (maximumBlockLength) },
      meterReadings ((size_t) (TruePeakFilter::numPhases * 2 * maximumBlockLength)),
      found ((size_t) (4 * maximumBlockLength + TwiceRatePeaks::historyLength)),
      pending ((size_t) (TruePeakFilter::numPhases * (4 * maximumBlockLength + 2 * meterRequestsWait))),
      reductions ((size_t) maximumBlockLength),
      meterReductions ((size_t) maximumBlockLength),
      samplePeaks (maximumBlockLength, samplePeakShape),
      truePeaks (maximumBlockLength, truePeakShape)
{
}

void CeilingHold::reset() noexcept
{
    delayed.clear();
    delayedCeilings.clear();
    twiceRate.clear();
    signalPeaks.reset (0);

    for (auto& phase : meterPeaks)
        phase.reset (0);

    samplePeaks.reset (0);
    truePeaks.reset (0);
    numPending = 0;
    position = 0;
    lastMode = CeilingHoldMode::off;
}

void CeilingHold::holdSamplePeaks (const float* twice, int numSamples) noexcept
{
    const auto numFound = signalPeaks.find (twice, delayedCeilings.block(), numSamples, position, 0, found.data());

    for (int k = 0; k < numFound; ++k)
        samplePeaks.addPeak (found[(size_t) k].time, 1.0f - found[(size_t) k].ceilingShare);

    samplePeaks.settleUpTo (position + numSamples - TwiceRatePeaks::foundAfter - samplePeakShape.boxBefore());
}

// Each phase's readings at twice the rate, four phases side by side from
// every second twice-rate sample back; then each phase's peaks, with the
// ceiling at the middle of the samples a reading takes; then, in time order,
// the requests that no peak still to be found can come before.
void CeilingHold::holdTruePeaks (const float* twice, int numSamples) noexcept
{
    using namespace Lanes;
    const auto length = 2 * numSamples;

    for (int j = 0; j < length; ++j)
    {
        auto readings = _mm_setzero_ps();

        for (int k = 0; k < TruePeakFilter::numTaps; ++k)
            readings = plus (readings, times (_mm_loadu_ps (meterTaps[(size_t) k].data()), all (twice[j - 2 * k])));

        alignas (16) float phases[TruePeakFilter::numPhases];
        _mm_store_ps (phases, readings);

        for (int p = 0; p < TruePeakFilter::numPhases; ++p)
            meterReadings[(size_t) (p * length + j)] = phases[p];
    }

    const auto* ceilingsAtMiddle = delayedCeilings.block() - (int) readingMiddle;

    for (int p = 0; p < TruePeakFilter::numPhases; ++p)
    {
        const auto numFound = meterPeaks[(size_t) p].find (meterReadings.data() + p * length, ceilingsAtMiddle, numSamples, position, 0,
                                                           found.data());

        for (int k = 0; k < numFound; ++k)
            pending[(size_t) numPending++] = { middleOfReading (found[(size_t) k].time), found[(size_t) k].ceilingShare };
    }

    std::sort (pending.begin(), pending.begin() + numPending, earlier);
    const auto horizon = position + numSamples - meterRequestsWait;
    int taken = 0;

    for (; taken < numPending && pending[(size_t) taken].time.sample < horizon; ++taken)
        truePeaks.addPeak (pending[(size_t) taken].time, 1.0f - pending[(size_t) taken].ceilingShare);

    std::copy (pending.begin() + taken, pending.begin() + numPending, pending.begin());
    numPending -= taken;
    truePeaks.settleUpTo (horizon - truePeakShape.boxBefore());
}

void CeilingHold::process (const float* samples, const float* between, const float* ceilings, int numSamples, CeilingHoldMode mode,
                           float* output) noexcept
{
    auto* delayedSamples = delayed.block();
    auto* ceilingsNow = delayedCeilings.block();
    std::copy (samples, samples + numSamples, delayedSamples);
    std::copy (ceilings, ceilings + numSamples, ceilingsNow);

    // After a pause, or in another mode, the history is stale: look only at the new samples.
    if (mode != lastMode)
    {
        samplePeaks.reset (position);
        truePeaks.reset (position);
        signalPeaks.reset (position);

        for (auto& phase : meterPeaks)
            phase.reset (position);

        numPending = 0;
    }

    if (mode != CeilingHoldMode::off)
    {
        auto* twice = twiceRate.block();

        for (int i = 0; i < numSamples; ++i)
        {
            twice[2 * i] = samples[i];
            twice[2 * i + 1] = between[i];
        }

        holdSamplePeaks (twice, numSamples);
        samplePeaks.takeReductions (position - delay, numSamples, reductions.data());

        if (mode == CeilingHoldMode::truePeak)
        {
            holdTruePeaks (twice, numSamples);
            truePeaks.takeReductions (position - delay, numSamples, meterReductions.data());

            for (int i = 0; i < numSamples; ++i)
                reductions[(size_t) i] = std::max (reductions[(size_t) i], meterReductions[(size_t) i]);
        }

        for (int i = 0; i < numSamples; ++i)
            output[i] = clippedAtCeiling (delayedSamples[i - delay] * (1.0f - reductions[(size_t) i]), ceilingsNow[i - delay]);
    }
    else
    {
        std::copy (delayedSamples - delay, delayedSamples - delay + numSamples, output);
    }

    delayed.advance (numSamples);
    delayedCeilings.advance (numSamples);
    twiceRate.advance (2 * numSamples);
    position += numSamples;
    lastMode = mode;
}
