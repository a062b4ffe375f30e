#pragma once

#include "FixedQueue.h"

#include <cstdint>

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
class PeakEnvelope
{
public:
    static constexpr int plateauSamples = 1;
    static constexpr int smoothingSamples = 12;
    // How far a box reaches either side of its peak.
    static constexpr int boxHalfWidth = plateauSamples + smoothingSamples / 2;

    // Forgets every peak; the envelope is 0 from this sample on.
    void reset (std::int64_t sample) noexcept;

    // Peaks come in time order.
    void addPeak (SampleTime time, float reduction) noexcept;

    // Every peak that will ever be added lies at least boxHalfWidth after the
    // horizon: the envelope is settled up to it.
    void settleUpTo (std::int64_t horizon) noexcept;

    // The smoothed reduction at a sample; the envelope must be settled up to
    // half a window after it.
    float reductionAt (std::int64_t sample) noexcept;

private:
    struct Box
    {
        SampleTime start;
        float level;
    };

    struct Segment
    {
        SampleTime start, end;
        float level;
    };

    void emit (SampleTime end) noexcept;
    float currentLevel() noexcept { return active.empty() ? 0.0f : active.front().level; }

    FixedQueue<Box, 128> waiting;   // boxes not yet begun
    FixedQueue<Box, 128> active;    // begun boxes that can still be the largest, levels falling from the front
    FixedQueue<Segment, 256> segments;
    SampleTime settled { 0, 0.0f };
};
