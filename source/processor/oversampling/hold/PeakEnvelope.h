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
// ceiling asks for the reduction 1 - ceiling / peak over a box around its
// time: from a plateau and an attack before it to a plateau and a hold after
// it. The largest request at each time is a step function; each step up is
// spread over an attack window around it, so that the full reduction holds
// over each peak's plateau, and each step down over a longer release window
// after it. Peaks come at their exact times, not at samples, so a periodic
// signal gets a periodic, smooth gain; a steady one, once its peaks are
// within a hold of each other, a constant one. The envelope at a time depends
// only on the peaks whose boxes and windows reach it.
class PeakEnvelope
{
public:
    // In samples: how far either side of a peak its full reduction holds,
    // the attack window (even), how much longer after the peak the reduction
    // holds, and the release window.
    struct Shape
    {
        int plateauSamples, attackSamples, holdSamples, releaseSamples;

        constexpr int boxBefore() const noexcept { return plateauSamples + attackSamples / 2; }
        constexpr int boxAfter() const noexcept { return plateauSamples + holdSamples; }

        // How far after a sample the last peak lies that changes its reduction.
        constexpr int reach() const noexcept { return plateauSamples + attackSamples; }

        // How far back a sample's reduction depends on peaks.
        constexpr int memory() const noexcept { return boxAfter() + releaseSamples; }
    };

    // Reductions are taken at most maximumBlockLength samples at a time, each
    // within that many samples of the horizon.
    PeakEnvelope (int maximumBlockLength, Shape);

    const Shape& shape() const noexcept { return form; }

    // Forgets every peak; the envelope is 0 from this sample on.
    void reset (std::int64_t sample) noexcept;

    // Peaks come in time order.
    void addPeak (SampleTime time, float reduction) noexcept;

    // Every peak that will ever be added lies at least boxBefore() after the
    // horizon: the envelope is settled up to it.
    void settleUpTo (std::int64_t horizon) noexcept;

    // The smoothed reductions at numSamples samples from firstSample on, which
    // follow the ones taken before; the envelope must be settled up to half an
    // attack window after the last.
    void takeReductions (std::int64_t firstSample, int numSamples, float* reductions) noexcept;

private:
    // The largest request from its start to the next piece's start.
    struct Piece
    {
        SampleTime start;
        float level;
    };

    void settleStep (SampleTime time, float level) noexcept;
    void spreadStep (SampleTime windowStart, int windowLength, float change) noexcept;

    // The largest request from the horizon on, which later peaks may still
    // raise; the last piece lasts until pendingEnd, then it is 0.
    static constexpr size_t pendingCapacity = 256;
    FixedQueue<Piece, pendingCapacity> pending;
    SampleTime pendingEnd { 0, 0.0f }, settled { 0, 0.0f };
    float settledLevel = 0.0f;

    // Rings indexed by sample: the parts of the settled steps whose windows
    // cover the sample, the steps whose windows end just before it, how many
    // windows open and close there, and the level of the last step whose
    // window opens there. Where no window is open, the level is the one the
    // latest of the opened steps set, exactly, so the sums of the changes
    // never drift from it and a replay from any start meets the same values.
    struct LevelSet
    {
        std::int64_t step = 0;
        float level = 0.0f;
    };

    Shape form;
    std::vector<float> partial, completed;
    std::vector<LevelSet> levelSet;
    std::vector<int> windowsOpened;
    std::int64_t ringMask, stepsSettled = 0;
    float completedLevel = 0.0f;
    LevelSet lastLevelSet;
    int openWindows = 0;
};
