#pragma once

#include "../SampleHistory.h"
#include "../lanes/LaneKernels.h"
#include "PeakEnvelope.h"

#include <cstdint>
#include <vector>

// The peaks in continuous time of a band-limited signal given at twice the
// base rate, where its magnitude passes the ceiling: from each local maximum of
// the samples near the ceiling, a 12-tap interpolator and Newton's method on
// its slope. The peaks' times and heights do not depend on where the samples fall.
class TwiceRatePeaks
{
public:
    // A peak: its time, and the ceiling at that time over its height.
    struct Peak
    {
        SampleTime time;
        float ceilingShare;
    };

    // A peak is found this many samples of the base rate after it, at most.
    static constexpr int foundAfter = 4;
    static constexpr int historyLength = 24;   // twice-rate samples before a block, waits included

    explicit TwiceRatePeaks (int maximumBlockLength);

    // Forgets all samples: from this base-rate sample on, only new ones count.
    void reset (std::int64_t position) noexcept;

    // Takes 2 * numSamples twice-rate samples from base-rate sample `position`
    // on, and finds the peaks past the ceiling that can be found `wait` samples
    // before the newest (ceilings: the ceiling at each base-rate sample of the
    // block, with the history before it). Returns the number of peaks written
    // to `peaks`, in time order.
    int find (const float* twiceRateSamples, const float* ceilings, int numSamples, std::int64_t position, int wait,
              Peak* peaks) noexcept;

private:
    int findCandidates (std::int64_t last, const float* ceilings, std::int64_t position) noexcept;
    int measurePeaks (int numCandidates, const float* ceilings, std::int64_t position, Peak* peaks) noexcept;

    SampleHistory samples;
    std::vector<int> candidates;        // twice-rate samples beside which a peak may pass the ceiling
    std::vector<float> signs;
    std::vector<TurnMeasure> measures;
    std::int64_t nextCandidate = 0;   // the twice-rate index of the next sample to look at
};
