#pragma once

#include "FixedQueue.h"

#include <cstdint>
#include <vector>

// A time on the base-rate grid: a sample index and how far past it, in [0, 1).
// Shifting it by whole samples is exact, so the arithmetic on it does not
// depend on where blocks begin.
struct SampleTime
{
    std::int64_t sample;
    float fraction;
};

// The gain reduction that holds the peaks of a band-limited signal at the
// ceiling, as a smooth function of continuous time. Each peak above the
// ceiling asks for the reduction 1 - ceiling / peak over a box around its time,
// wide enough that smoothing it keeps the full reduction within plateauSamples
// of the peak; the envelope is the largest request at each time, smoothed by
// a window of smoothingSamples. Peaks come at their exact times, not at
// samples, so a periodic signal gets a periodic, smooth gain.
//
// The largest request is a step function. Where it changes, the step is spread
// over the samples whose windows it falls in; a sample's reduction is the level
// before its window plus the steps within it. Each sample costs the same
// whatever the peaks, and each step 12 values of the window.
class PeakEnvelope
{
public:
    static constexpr int plateauSamples = 1;
    static constexpr int smoothingSamples = 12;
    // How far a box reaches either side of its peak.
    static constexpr int boxHalfWidth = plateauSamples + smoothingSamples / 2;

    // Reductions are taken at most maximumBlockLength samples at a time, each
    // within that many samples of the horizon.
    explicit PeakEnvelope (int maximumBlockLength);

    // Forgets every peak; the envelope is 0 from this sample on.
    void reset (std::int64_t sample) noexcept;

    // Peaks come in time order.
    void addPeak (SampleTime time, float reduction) noexcept;

    // Every peak that will ever be added lies at least boxHalfWidth after the
    // horizon: the envelope is settled up to it.
    void settleUpTo (std::int64_t horizon) noexcept;

    // The smoothed reductions at numSamples samples from firstSample on, which
    // follow the ones taken before; the envelope must be settled up to half a
    // window after the last.
    void takeReductions (std::int64_t firstSample, int numSamples, float* reductions) noexcept;

private:
    // The largest request from its start to the next piece's start.
    struct Piece
    {
        SampleTime start;
        float level;
    };

    void settleStep (SampleTime time, float level) noexcept;

    // The largest request from the horizon on, which later peaks may still
    // raise; the last piece lasts until pendingEnd, then it is 0.
    static constexpr size_t pendingCapacity = 256;
    FixedQueue<Piece, pendingCapacity> pending;
    SampleTime pendingEnd { 0, 0.0f }, settled { 0, 0.0f };
    float settledLevel = 0.0f;

    // Rings indexed by sample: the settled steps spread over the sample's
    // window, and the level before its window where that changes (else -1).
    std::vector<float> spread, levelFrom;
    std::int64_t ringMask;
    float levelBeforeWindow = 0.0f;
};
