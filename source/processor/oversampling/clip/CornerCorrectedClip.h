#pragma once

#include "../SampleHistory.h"
#include "../lanes/LaneKernels.h"
#include "CornerTables.h"

#include <vector>

// The hard clip at plus or minus the ceiling gain on an oversampled signal,
// with the aliasing of its corners taken out. Where the signal crosses the
// ceiling between two samples, the clipped signal's first derivatives jump;
// the clip of the samples alone carries those jumps unlimited in bandwidth,
// so their spectrum folds back. For each crossing the samples around it get
// the difference between the band-limited jumps and the plain ones, from a
// kernel whose spectrum is flat where the output band lies and small where it
// folds from (orders 1 to 5). The crossing's time and the signal's
// derivatives there come from a band-limited interpolation of the samples
// around it, refined by Newton's method. A peak that passes the ceiling
// between two samples that do not (and a dip below it between two that do)
// is found from the interpolation too and clipped by its two crossings; for
// a clipped stretch that short the corners' series are no good: the kernel is
// applied to what the clip takes away there, integrated over the interpolation.
template <typename Tables>
class CornerCorrectedClip
{
public:
    // Samples up to this far after an interval are needed to measure it, and
    // corrections reach back halfWidth samples before it: the output waits for both.
    static constexpr int reachAhead = Tables::firstTap + (int) Tables::interpolator.size() - 1 > Tables::halfWidth
                                    ? Tables::firstTap + (int) Tables::interpolator.size() - 1
                                    : Tables::halfWidth;
    static constexpr int lookAhead = reachAhead + Tables::halfWidth;

    CornerCorrectedClip (int maximumBlockLength, int maximumExtraDelay);

    // numSamples outputs, delayed by lookAhead plus the extra delay that
    // reset() was last given; ceilings: the ceiling gain for each input sample.
    void process (const float* input, const float* ceilings, int numSamples, float* output) noexcept;

    // Clears all state and sets the delay added to the look-ahead.
    void reset (int extraDelay) noexcept;

private:
    void findAt (int sample, int& numTurns) noexcept;
    void findTurns (int numTurns) noexcept;
    void correctStretch (const Corner& entering, float enteringOffset, float leavingOffset, float* clipped) const noexcept;
    void correctCorners (float* clipped) noexcept;

    SampleHistory signal, ceilingHistory;
    std::vector<float> pending;
    std::vector<Corner> corners;
    // The samples beside which the signal may turn past the threshold and
    // back, the threshold there, and their measures.
    std::vector<int> turnSamples;
    std::vector<float> turnThresholds, turnSigns;
    std::vector<TurnMeasure> turnMeasures;
    std::vector<CornerShape> shapes;
    std::vector<int> order;
    int maximumDelay, delay = lookAhead, numCorners = 0;
};
