#include "PeakEnvelope.h"

#include <algorithm>

namespace
{
bool operator< (SampleTime a, SampleTime b) noexcept
{
    return a.sample != b.sample ? a.sample < b.sample : a.fraction < b.fraction;
}

bool operator== (SampleTime a, SampleTime b) noexcept
{
    return a.sample == b.sample && a.fraction == b.fraction;
}

SampleTime later (SampleTime time, int samples) noexcept
{
    return { time.sample + samples, time.fraction };
}

// Two neighbouring segments this close in level become one at the larger
// level, which only ever reduces a little more.
constexpr float mergeTolerance = 1.0e-5f;

// The share of the smoothing window, 30 u^2 (1 - u)^2 on [0, 1], that lies before u.
inline float windowShareBefore (float u) noexcept
{
    if (! (u > 0.0f))
        return 0.0f;

    if (u >= 1.0f)
        return 1.0f;

    return u * u * u * (10.0f + u * (-15.0f + u * 6.0f));
}
}

void PeakEnvelope::reset (std::int64_t sample) noexcept
{
    waiting.clear();
    active.clear();
    segments.clear();
    settled = { sample, 0.0f };
}

void PeakEnvelope::addPeak (SampleTime time, float reduction) noexcept
{
    // Peaks are at least a sample of the doubled rate apart and wait at most a
    // few dozen samples, and a box overlaps at most 2 * boxHalfWidth others, so
    // the queues never fill. Were one full, a peak would raise the last one
    // instead, and the output's clamp at the ceiling would still hold it.
    if (waiting.full())
    {
        waiting.back().level = std::max (waiting.back().level, reduction);
        return;
    }

    waiting.pushBack ({ later (time, -boxHalfWidth), reduction });
}

void PeakEnvelope::emit (SampleTime end) noexcept
{
    if (! (settled < end))
        return;

    const auto level = currentLevel();

    if (level > 0.0f)
    {
        if (! segments.empty())
        {
            auto& last = segments.back();
            const auto larger = std::max (last.level, level);

            if (segments.full() || (last.end == settled && larger - std::min (last.level, level) <= mergeTolerance * larger))
            {
                last.end = end;
                last.level = larger;
                settled = end;
                return;
            }
        }

        segments.pushBack ({ settled, end, level });
    }

    settled = end;
}

void PeakEnvelope::settleUpTo (std::int64_t horizonSample) noexcept
{
    const SampleTime horizon { horizonSample, 0.0f };

    for (;;)
    {
        const auto hasStart = ! waiting.empty() && waiting.front().start < horizon;
        const auto hasEnd = ! active.empty() && later (active.front().start, 2 * boxHalfWidth) < horizon;

        if (! hasStart && ! hasEnd)
            break;

        const auto end = hasEnd ? later (active.front().start, 2 * boxHalfWidth) : horizon;

        // A box ends before another begins at the same time.
        if (hasEnd && ! (hasStart && waiting.front().start < end))
        {
            emit (end);
            active.popFront();
            continue;
        }

        const auto box = waiting.front();
        waiting.popFront();
        emit (box.start);

        while (! active.empty() && active.back().level <= box.level)
            active.popBack();

        if (active.full())
            active.back().level = std::max (active.back().level, box.level);
        else
            active.pushBack (box);
    }

    emit (horizon);
}

float PeakEnvelope::reductionAt (std::int64_t sample) noexcept
{
    constexpr auto halfWindow = smoothingSamples / 2;

    while (! segments.empty() && segments.front().end.sample < sample - halfWindow)
        segments.popFront();

    // Where a time lies in the window around the sample, from 0 to 1.
    auto windowPosition = [sample] (SampleTime time)
    {
        return ((float) (time.sample - sample) + time.fraction + (float) halfWindow) * (1.0f / (float) smoothingSamples);
    };

    auto reduction = 0.0f;

    for (size_t i = 0; i < segments.size(); ++i)
    {
        const auto& segment = segments[i];

        if (segment.start.sample >= sample + halfWindow)
            break;

        reduction += segment.level * (windowShareBefore (windowPosition (segment.end))
                                      - windowShareBefore (windowPosition (segment.start)));
    }

    return reduction;
}
