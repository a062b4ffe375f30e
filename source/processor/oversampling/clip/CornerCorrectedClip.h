#pragma once

#include "../SampleHistory.h"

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
    // A crossing between sample `interval` and the next, and what the clip does there.
    struct Corner
    {
        int interval;
        float threshold, direction;   // direction: -1 entering the clip, 1 leaving it
    };

    // Where the crossing lies after its sample, and the jumps of the clipped
    // signal's first three derivatives there.
    struct CornerShape
    {
        float offset, jumps[3];
    };

    void measureCorners (const float* samples, int numCorners) noexcept;
    void correctCorner (const CornerShape&, float* clipped) const noexcept;

    SampleHistory signal;
    std::vector<float> pending;
    std::vector<Corner> corners;
    std::vector<CornerShape> shapes;
    int maximumDelay, delay = lookAhead;
};
