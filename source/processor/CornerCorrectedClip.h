#pragma once

#include "SampleHistory.h"

#include <vector>

// The hard clip at plus or minus the ceiling gain on an oversampled signal,
// with the aliasing of its corners taken out. Where the signal crosses the
// ceiling between two samples, the clipped signal's slope, curvature and third
// derivative jump; the clip of the samples alone carries those jumps unlimited
// in bandwidth, so their spectrum folds back. For each crossing the samples
// around it get the difference between the band-limited jumps and the plain
// ones, from a kernel whose spectrum is flat where the output band lies and
// small where it folds from. The crossing's time and the signal's derivatives
// there come from the Lagrange polynomial through the 8 samples around it,
// refined by Newton's method.
class CornerCorrectedClip
{
public:
    // The corrections reach this many samples ahead, which the output waits for.
    static constexpr int lookAhead = 8;

    CornerCorrectedClip (int maximumBlockLength, int maximumExtraDelay);

    // numSamples outputs, delayed by lookAhead plus the extra delay that
    // reset() was last given.
    void process (const float* input, int numSamples, float ceilingGain, float* output) noexcept;

    // Clears all state and sets the delay added to the look-ahead.
    void reset (int extraDelay) noexcept;

private:
    void correctCorner (const float* samples, float* clipped, float threshold, bool entering) noexcept;

    SampleHistory signal;
    std::vector<float> pending;
    int maximumDelay, delay = lookAhead;
};
