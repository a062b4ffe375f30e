#pragma once

#include <cstddef>
#include <vector>

// A stream of samples that keeps the last samples of the previous blocks in
// front of the current one, so that a filter can read back past a block's
// start: block()[-1] is the sample before the block. Past the longest block
// lie a few more samples, so that a register may be loaded whole from any
// sample of the block (their values mean nothing).
class SampleHistory
{
public:
    static constexpr int readablePastEnd = 7;

    SampleHistory (int historyLength, int maximumBlockLength)
        : length (historyLength), buffer ((std::size_t) (historyLength + maximumBlockLength + readablePastEnd), 0.0f) {}

    float* block() noexcept { return buffer.data() + length; }
    const float* block() const noexcept { return buffer.data() + length; }

    // After a block of blockLength samples: its last samples become the history.
    void advance (int blockLength) noexcept;

    void clear() noexcept;

private:
    int length;
    std::vector<float> buffer;
};
