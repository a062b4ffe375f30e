#pragma once

#include "PeakEnvelope.h"
#include "../SampleHistory.h"

#include <vector>

// Holds the ceiling after down-sampling: the band-limited output of the
// oversampled clip overshoots the ceiling near its corners. The hold finds the
// peaks of that output in continuous time, from the down-sampling filter's
// output at twice the rate, and lowers the gain around each one by a smooth
// envelope (PeakEnvelope), so that no output sample exceeds the ceiling; a
// clamp at the ceiling guards against rounding. The gain changes slowly and
// does not depend on where the samples fall, so it adds little aliasing.
class CeilingHold
{
public:
    // The look-ahead: the envelope at a sample needs the peaks up to half a
    // window and a box after it, and a peak needs 3 samples after it to be found.
    static constexpr int delay = 16;

    explicit CeilingHold (int maximumBlockLength);

    // samples: the down-sampled signal; between: the same filter's output
    // halfway between them. Writes numSamples outputs, delayed by `delay`.
    // When not holding, only delays (between may then be null).
    void process (const float* samples, const float* between, int numSamples, float ceilingGain, bool holding, float* output) noexcept;

    void reset() noexcept;

private:
    int findCandidates (std::int64_t last, float ceilingGain) noexcept;
    void measurePeaks (int numCandidates, float ceilingGain) noexcept;

    SampleHistory twiceRate, delayed;
    // Local maxima of the twice-rate magnitude near the ceiling, where a peak
    // may lie, as offsets from the block's start.
    std::vector<int> candidates;
    std::vector<float> reductions;
    PeakEnvelope envelope;
    std::int64_t position = 0;        // the base-rate index of the next sample to come
    std::int64_t nextCandidate = 0;   // the twice-rate index of the next sample to look at for a peak
    bool wasHolding = false;
};
