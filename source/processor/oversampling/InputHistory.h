#pragma once

#include "ChunkLength.h"

#include <array>
#include <cstddef>

// The most recent input samples of both channels. A path with a latency uses
// them to stay in time while it is stood aside (Cut delays the dry signal as
// much as the clip would), and to start again exactly where running without a
// pause would have left it: the samples it missed are replayed into it.
class InputHistory
{
public:
    static constexpr int capacity = 2048;

    void clear() noexcept;

    // Appends both channels' samples.
    void record (const float* left, const float* right, int numSamples) noexcept;

    // Records the samples and replaces each with the one recorded delay
    // samples before it, for a delay from 0 to capacity - 1.
    void delayInPlace (float* left, float* right, int numSamples, int delay) noexcept;

    // Hands consume (left, right, n) copies of the last numSamples recorded (at
    // most capacity), oldest first, in chunks.
    template <typename Consumer>
    void replayLast (int numSamples, Consumer&& consume) const noexcept
    {
        std::array<float, chunkLength> left, right;
        auto position = newest - numSamples;

        for (int done = 0; done < numSamples;)
        {
            const auto count = numSamples - done < chunkLength ? numSamples - done : chunkLength;

            for (int i = 0; i < count; ++i, ++position)
            {
                left[(std::size_t) i] = recorded[0][(std::size_t) (position & mask)];
                right[(std::size_t) i] = recorded[1][(std::size_t) (position & mask)];
            }

            consume (left.data(), right.data(), count);
            done += count;
        }
    }

private:
    static constexpr int mask = capacity - 1;
    static_assert ((capacity & mask) == 0, "a power of two, so positions wrap with a mask");

    std::array<std::array<float, capacity>, 2> recorded {};
    int newest = 0; // the position after the latest sample
};
