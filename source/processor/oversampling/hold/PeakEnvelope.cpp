#include "PeakEnvelope.h"

#include "../FourLanes.h"

#include <algorithm>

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

// A request at most this far below the piece it falls in is met by that
// piece, which only ever reduces a little more.
constexpr float mergeTolerance = 1.0e-5f;

constexpr int halfWindow = PeakEnvelope::smoothingSamples / 2;

int ringSizeFor (int maximumBlockLength)
{
    int size = 1;

    while (size < 2 * (maximumBlockLength + 2 * PeakEnvelope::boxHalfWidth))
        size *= 2;

    return size;
}

// The share of the smoothing window, 30 u^2 (1 - u)^2 on [0, 1], that lies
// before u, for four values of u in [0, 1].
__m128 windowShareBefore (__m128 u) noexcept
{
    using namespace FourLanes;
    const auto cube = times (times (u, u), u);
    return times (cube, plus (all (10.0f), times (u, plus (all (-15.0f), times (u, all (6.0f))))));
}
}

PeakEnvelope::PeakEnvelope (int maximumBlockLength)
    : spread ((size_t) ringSizeFor (maximumBlockLength)),
      levelFrom (spread.size()),
      ringMask ((std::int64_t) spread.size() - 1)
{
    reset (0);
}

void PeakEnvelope::reset (std::int64_t sample) noexcept
{
    pending.clear();
    pendingEnd = settled = { sample, 0.0f };
    settledLevel = levelBeforeWindow = 0.0f;
    std::fill (spread.begin(), spread.end(), 0.0f);
    std::fill (levelFrom.begin(), levelFrom.end(), -1.0f);
}

// The new box lasts from its start until after every earlier one ends. From
// its start on the pieces' levels fall (no earlier box begins there), so the
// pieces it rises above are the last ones.
void PeakEnvelope::addPeak (SampleTime time, float reduction) noexcept
{
    auto start = later (time, -boxHalfWidth);
    const auto end = later (time, boxHalfWidth);

    if (start < settled)
        start = settled;

    // Peaks are at least a sample apart and the pending pieces span a few
    // dozen samples, so the queue never fills. Were it full, the last piece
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
    else if (reduction >= pending.back().level * (1.0f - mergeTolerance))
        shownFrom = end;   // the last piece meets the request: it lasts as long as the box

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

// A step at sample k plus f lies in the windows of samples k - 5 to k + 6;
// in that of k - 5 + j, the share j + 1 - f of 12 of the window lies after it.
void PeakEnvelope::settleStep (SampleTime time, float level) noexcept
{
    using namespace FourLanes;

    if (level == settledLevel)
        return;

    const auto change = level - settledLevel;
    settledLevel = level;

    alignas (16) float shares[smoothingSamples];
    const auto afterStep = all (1.0f - time.fraction);

    for (int j = 0; j < smoothingSamples; j += 4)
    {
        const auto u = times (plus (_mm_setr_ps ((float) j, (float) (j + 1), (float) (j + 2), (float) (j + 3)), afterStep),
                              all (1.0f / (float) smoothingSamples));
        _mm_store_ps (shares + j, times (windowShareBefore (u), all (change)));
    }

    const auto first = time.sample - (halfWindow - 1);

    for (int j = 0; j < smoothingSamples; ++j)
        spread[(size_t) ((first + j) & ringMask)] += shares[j];

    levelFrom[(size_t) ((time.sample + halfWindow + 1) & ringMask)] = level;
}

void PeakEnvelope::takeReductions (std::int64_t firstSample, int numSamples, float* reductions) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto index = (size_t) ((firstSample + i) & ringMask);
        const auto newLevel = levelFrom[index];
        levelBeforeWindow = newLevel < 0.0f ? levelBeforeWindow : newLevel;
        reductions[i] = levelBeforeWindow + spread[index];
        levelFrom[index] = -1.0f;
        spread[index] = 0.0f;
    }
}
