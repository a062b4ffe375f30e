#pragma once

#include "../engine/ClippingEngine.h"
#include "InputHistory.h"
#include "OversampledClipper.h"

#include <optional>

// The engine above 1x: the oversampled clip or, while Cut stands it aside, the
// input delayed as much as the clip delays it, so that pressing Cut never
// moves the track in time. The clip starts again (after a change of factor or
// of the ceiling hold, or when Cut is released) exactly where running without
// a pause would have left it: the recent input is replayed into it first.
class OversamplingPath
{
public:
    // Off the audio thread, before processing at this rate in blocks of at
    // most maximumBlockSize: takes the rate's filters, may allocate. Forgets
    // all past input, as reset() does.
    void prepare (double sampleRate, int maximumBlockSize);

    // Forgets all past input, the clip's filters, the ceiling hold and Cut's
    // delay alike: the next block starts from silence. Allocates nothing.
    void reset() noexcept;

    // Processes two channels of a block in place, which may share memory.
    // Returns the clip indicator of the block's last pair, or nothing when the
    // clip did not run.
    std::optional<float> process (float* left, float* right, int numSamples, const ClippingGains& gains,
                                  int factor, CeilingHoldMode hold, bool cut) noexcept;

    // Called for each block the 1x engine runs instead: the input of those
    // blocks is not kept, so the path starts again from silence.
    void standAside() noexcept    { pausedAt1x = true; }

    // The delay from input to output at this factor and sample rate, in
    // samples of that rate: the same with the ceiling held or not, and with
    // Cut on or off.
    static int latencySamples (int factor, double sampleRate) noexcept;

    // How many samples after the latency the output may still differ from
    // silence after the input has fallen silent: the filters' ring.
    static int tailSamples (int factor, double sampleRate) noexcept;

private:
    std::optional<float> processSeparate (float* left, float* right, int numSamples, const ClippingGains& gains,
                                          int factor, CeilingHoldMode hold, bool cut) noexcept;

    OversampledClipper clipper;
    InputHistory history;
    double sampleRate = OversampledClipper::unpreparedSampleRate;
    int runningFactor = 0;
    CeilingHoldMode runningHold = CeilingHoldMode::off;
    bool clipRunning = false, pausedAt1x = true;
};
