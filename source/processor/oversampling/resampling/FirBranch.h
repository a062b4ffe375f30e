#pragma once

#include <vector>

// One polyphase branch of a resampling filter: the taps of every second
// position of the filter, from the first one that is not zero to the last.
// Each output sums its products in the order of the taps, whatever the length
// of the block, so a stream's output never depends on how it was cut into blocks.
class FirBranch
{
public:
    // The filter's taps first, first + 2, ... up to numTaps.
    FirBranch (const float* taps, int numTaps, int first, float scale);

    // The taps as they stand, one per input sample.
    explicit FirBranch (const std::vector<float>& branchTaps);

    // output[i] = sum over k of tap k times input[i - delay() - k].
    void process (const float* input, float* output, int numOutputs) const noexcept;

    // How far back the branch reads: the history it needs.
    int reach() const noexcept { return delay + (int) taps.size() - 1; }

private:
    int delay = 0;
    std::vector<float> taps;
};
