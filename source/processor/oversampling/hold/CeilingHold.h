#pragma once

#include "../SampleHistory.h"
#include "PeakEnvelope.h"
#include "TwiceRatePeaks.h"

#include <array>
#include <cstdint>
#include <vector>

// What the hold keeps within the ceiling: nothing, every output sample, or the
// output's true peak as a meter measures it (ITU-R BS.1770-4, 4 times oversampled).
enum class CeilingHoldMode
{
    off = 0,
    samplePeak = 1,
    truePeak = 2
};

// Holds the ceiling after down-sampling: the band-limited output of the
// oversampled clip overshoots the ceiling near its corners. The hold finds
// the peaks of that output in continuous time (from the down-sampling filter's
// output at twice the rate) and lowers the gain around each one by a smooth
// envelope (PeakEnvelope), so that nothing it holds exceeds the ceiling; a
// clamp of the samples at the ceiling guards against rounding.
// - Sample peaks: each peak's reduction holds over the samples beside it.
// - True peak: each of the meter's four phases reads the signal through a
//   12-tap filter; the peaks of what each phase would read, in continuous
//   time, ask for their reduction over all 12 samples the reading takes, so
//   that the meter reads the reduced value, wherever its samples fall.
// Neither depends on where the samples fall, so a steady signal keeps a
// steady gain, and the hold adds little aliasing.
class CeilingHold
{
public:
    // The look-ahead: the envelope at a sample needs the peaks up to a box
    // after it, and a peak needs the samples its interpolator reads after it.
    static constexpr int delay = 18;

    // How many samples back the output depends on the input: the delay, the
    // envelope's memory and the reach of the search for peaks.
    static constexpr int memory = 816;

    explicit CeilingHold (int maximumBlockLength);

    // samples: the down-sampled signal; between: the same filter's output
    // halfway between them; ceilings: the ceiling gain for each sample.
    // Writes numSamples outputs, delayed by `delay`. When not holding, only
    // delays (between may then be null).
    void process (const float* samples, const float* between, const float* ceilings, int numSamples, CeilingHoldMode mode,
                  float* output) noexcept;

    void reset() noexcept;

private:
    using Peak = TwiceRatePeaks::Peak;

    void holdSamplePeaks (const float* twice, int numSamples) noexcept;
    void holdTruePeaks (const float* twice, int numSamples) noexcept;

    SampleHistory delayed, delayedCeilings, twiceRate;
    TwiceRatePeaks signalPeaks;
    std::array<TwiceRatePeaks, 4> meterPeaks;
    std::vector<float> meterReadings;      // the meter's phases at twice the rate, phase after phase
    std::vector<Peak> found, pending;      // peaks found, and the meter's waiting for those still to be found
    int numPending = 0;
    std::vector<float> reductions, meterReductions;
    PeakEnvelope samplePeaks, truePeaks;
    std::int64_t position = 0;             // the base-rate index of the next sample to come
    CeilingHoldMode lastMode = CeilingHoldMode::off;
};
