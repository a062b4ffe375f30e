#include "PeakEnvelope.h"

#include <algorithm>
#include <cmath>

namespace
{
bool operator< (SampleTime a, SampleTime b) noexcept
{
    return a.sample != b.sample ? a.sample < b.sample : a.fraction < b.fraction;
}

SampleTime later (SampleTime time, int samples) noexcept
{
    return { time.sample + samples, time.fraction };
}

int ringSizeFor (int maximumBlockLength, const PeakEnvelope::Shape& shape)
{
    int size = 1;

    while (size < 2 * (maximumBlockLength + shape.boxBefore() + shape.boxAfter() + shape.attackSamples + shape.releaseSamples))
        size *= 2;

    return size;
}

// The share of a window, 30 u^2 (1 - u)^2 on [0, 1], that lies before u.
float windowShareBefore (float u) noexcept
{
    return u * u * u * (10.0f + u * (-15.0f + u * 6.0f));
}
}

PeakEnvelope::PeakEnvelope (int maximumBlockLength, Shape shapeToUse)
    : form (shapeToUse),
      partial ((size_t) ringSizeFor (maximumBlockLength, shapeToUse)),
      completed (partial.size()),
      levelSet (partial.size()),
      windowsOpened (partial.size()),
      ringMask ((std::int64_t) partial.size() - 1)
{
    reset (0);
}

void PeakEnvelope::reset (std::int64_t sample) noexcept
{
    pending.clear();
    pendingEnd = settled = { sample, 0.0f };
    settledLevel = completedLevel = 0.0f;
    openWindows = 0;
    std::fill (partial.begin(), partial.end(), 0.0f);
    std::fill (completed.begin(), completed.end(), 0.0f);
    std::fill (levelSet.begin(), levelSet.end(), LevelSet {});
    stepsSettled = 0;
    lastLevelSet = {};
    std::fill (windowsOpened.begin(), windowsOpened.end(), 0);
}

// The new box lasts from its start until after every earlier one ends. From
// its start on the pieces' levels fall (no earlier box begins there), so the
// pieces it rises above are the last ones.
void PeakEnvelope::addPeak (SampleTime time, float reduction) noexcept
{
    auto start = later (time, -form.boxBefore());
    const auto end = later (time, form.boxAfter());

    if (start < settled)
        start = settled;

    // Each box begins a new piece at most twice, and the pending pieces span
    // a few boxes, so the queue never fills. Were it full, the last piece
    // would take the request, and the output's clamp at the ceiling would
    // still hold.
    if (pending.size() + 2 > pendingCapacity)
    {
        pending.back().level = std::max (pending.back().level, reduction);
        pendingEnd = end;
        return;
    }

    if (pendingEnd < start)
    {
        if (! pending.empty())
            pending.pushBack ({ pendingEnd, 0.0f });

        pending.pushBack ({ start, reduction });
        pendingEnd = end;
        return;
    }

    auto shownFrom = pendingEnd;

    while (! pending.empty() && pending.back().level <= reduction && ! (pending.back().start < start))
    {
        shownFrom = pending.back().start;
        pending.popBack();
    }

    if (pending.empty() || pending.back().level < reduction)
        shownFrom = start;
    else if (reduction == pending.back().level)
        shownFrom = end;   // the last piece is the request: it lasts as long as the box

    if (shownFrom < end)
        pending.pushBack ({ shownFrom, reduction });

    pendingEnd = end;
}

void PeakEnvelope::settleUpTo (std::int64_t horizonSample) noexcept
{
    const SampleTime horizon { horizonSample, 0.0f };

    while (! pending.empty() && pending.front().start < horizon)
    {
        auto& piece = pending.front();
        settleStep (piece.start, piece.level);
        const auto next = pending.size() > 1 ? pending[1].start : pendingEnd;

        if (horizon < next)
        {
            piece.start = horizon;
            break;
        }

        pending.popFront();

        if (pending.empty())
            settleStep (pendingEnd, 0.0f);
    }

    if (settled < horizon)
        settled = horizon;
}

// A rise is spread over the attack window around it, a fall over the release
// window after it.
void PeakEnvelope::settleStep (SampleTime time, float level) noexcept
{
    if (level == settledLevel)
        return;

    const auto change = level - settledLevel;
    settledLevel = level;
    const auto windowStart = change > 0.0f ? later (time, -form.attackSamples / 2) : time;
    spreadStep (windowStart, change > 0.0f ? form.attackSamples : form.releaseSamples, change);
    levelSet[(size_t) ((windowStart.sample + 1) & ringMask)] = { ++stepsSettled, level };
}

// Sample n takes the share of the window before it, the window starting at
// windowStart (sample k plus f): from n = k + 1 to k + length, u = (n - k - f)
// / length; from the sample after, all of the change.
void PeakEnvelope::spreadStep (SampleTime windowStart, int length, float change) noexcept
{
    const auto step = 1.0f / (float) length;

    for (int j = 1; j <= length; ++j)
        partial[(size_t) ((windowStart.sample + j) & ringMask)] += change * windowShareBefore (std::min (((float) j - windowStart.fraction) * step, 1.0f));

    completed[(size_t) ((windowStart.sample + length + 1) & ringMask)] += change;
    ++windowsOpened[(size_t) ((windowStart.sample + 1) & ringMask)];
    --windowsOpened[(size_t) ((windowStart.sample + length + 1) & ringMask)];
}

void PeakEnvelope::takeReductions (std::int64_t firstSample, int numSamples, float* reductions) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto index = (size_t) ((firstSample + i) & ringMask);
        completedLevel += completed[index];
        openWindows += windowsOpened[index];

        if (levelSet[index].step > lastLevelSet.step)
            lastLevelSet = levelSet[index];

        if (openWindows == 0)
            completedLevel = lastLevelSet.level;

        reductions[i] = completedLevel + partial[index];
        completed[index] = partial[index] = 0.0f;
        levelSet[index] = {};
        windowsOpened[index] = 0;
    }
}
