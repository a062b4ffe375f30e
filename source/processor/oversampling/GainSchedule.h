#pragma once

#include "../engine/ClippingEngine.h"
#include "hold/FixedQueue.h"

#include <cstdint>
#include <limits>

// The gains as they change over the input's time, so that each step of a
// path with a delay applies the gains of the input sample it is working on:
// a change travels through the delay with the samples it belongs to.
class GainSchedule
{
public:
    // From now on and back to the start, these gains.
    void reset (const ClippingGains& gains) noexcept
    {
        changes.clear();
        changes.pushBack ({ std::numeric_limits<std::int64_t>::min(), gains });
    }

    // These gains from input sample `from` on (later than every change before).
    void change (std::int64_t from, const ClippingGains& gains) noexcept
    {
        if (changes.empty())
            reset (gains);
        else if (! sameGains (changes.back().gains, gains))
        {
            // More changes than samples in the delay cannot be pending; were it
            // full, the last change would be taken over.
            if (changes.full())
                changes.popBack();

            changes.pushBack ({ from, gains });
        }
    }

    // The gains of an input sample; it must not lie before the earliest kept.
    const ClippingGains& at (std::int64_t time) noexcept
    {
        for (auto i = changes.size(); i-- > 1;)
            if (changes[i].from <= time)
                return changes[i].gains;

        return changes.front().gains;
    }

    // Nothing asks for the gains before this input sample any more.
    void forgetBefore (std::int64_t time) noexcept
    {
        while (changes.size() > 1 && changes[1].from <= time)
            changes.popFront();
    }

    // Whether the gains change after this input sample.
    bool hasChangesAfter (std::int64_t time) noexcept { return changes.back().from > time; }

private:
    struct Change
    {
        std::int64_t from;
        ClippingGains gains;
    };

    static bool sameGains (const ClippingGains& a, const ClippingGains& b) noexcept
    {
        return a.preGain == b.preGain && a.ceilingGain == b.ceilingGain && a.autoGain == b.autoGain && a.postGain == b.postGain;
    }

    FixedQueue<Change, 512> changes;
};
