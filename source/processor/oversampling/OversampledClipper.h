#pragma once

#include "../engine/ClippingEngine.h"
#include "GainSchedule.h"
#include "clip/CornerCorrectedClip.h"
#include "hold/CeilingHold.h"
#include "resampling/RateFamily.h"
#include "resampling/TwoTimesResampling.h"

#include <optional>
#include <vector>

// The clipper at 2, 4, 8, 16 or 32 times the sample rate: the pre gain, then
// interpolation by a cascade of stages of 2, the hard clip at the ceiling with
// the aliasing of its corners taken out (CornerCorrectedClip), decimation back,
// optionally the hold of the ceiling after the decimation (CeilingHold), and
// the make-up and post gains. Each gain applies to the samples it was given
// with, through the delays (GainSchedule). prepare() builds everything a rate
// needs; process() allocates nothing, takes no lock and does no system call.
// A block of any length is worked through in chunks of a fixed size, and
// every output sample is computed in the same way wherever the blocks begin,
// so the output does not depend on how the input is cut into blocks.
class OversampledClipper
{
public:
    static constexpr int minimumFactor = 2, maximumFactor = 32;

    // The rate a clipper works for until it is prepared for another.
    static constexpr double unpreparedSampleRate = 48000.0;

    OversampledClipper();

    // Takes the filters of the rate's family (RateFamily) and forgets all past input.
    void prepare (double sampleRate);

    // Two channels of numSamples in place, which must not share memory. A
    // factor other than the one before starts from silence (see reset()); a
    // factor that is not a power of 2 from 2 to 32 counts as the nearest one
    // below, or 2. Returns the clip amount: the largest overshoot past the
    // ceiling gain, before make-up, among the oversampled samples that the
    // block's last input pair became on their way into the clip; nothing for
    // an empty block.
    std::optional<float> process (float* left, float* right, int numSamples, const ClippingGains& gains, int factor,
                                  CeilingHoldMode hold) noexcept;

    // The delay from input to output in samples of the base rate: whole, exact
    // for an impulse's peak, and the same whatever the ceiling hold.
    static int latencySamples (int factor, double sampleRate) noexcept;

    // How many samples after the latency the output can still be other than
    // silence once the input is silent: where the filters' response ends.
    static int tailSamples (int factor, double sampleRate) noexcept;

    // How many input samples back the output depends on, at most, at any rate
    // and factor: after that many, a clipper started from silence gives what
    // one that ran all along gives.
    static constexpr int memory = 1088;

    // Forgets all past input: the next block starts from silence.
    void reset() noexcept;

private:
    struct Channel
    {
        Channel (const RateFamily&, int maximumChunkLength);

        std::vector<TwoTimesInterpolator> interpolators;
        std::vector<TwoTimesDecimator> decimators;
        CornerCorrectedClip<TwoTimesCornerTables> twoTimesClip;
        CornerCorrectedClip<HigherCornerTables> higherClip;
        CeilingHold hold;
    };

    void fillGains (std::int64_t start, int numSamples) noexcept;
    void processChunk (Channel&, float* samples, int numSamples, CeilingHoldMode, float* lastPairOvershoot) noexcept;

    const RateFamily* family = nullptr;
    std::vector<Channel> channels;
    std::vector<float> scaled, decimated, between, held, oversampled, spare;
    // The gains of the chunk's samples at each step: the clip's ceiling at the
    // oversampled rate, the hold's ceiling, and the make-up and post gains.
    std::vector<float> clipCeilings, holdCeilings, autoGains, postGains;
    GainSchedule schedule;
    std::int64_t position = 0;   // the input sample the next chunk starts at
    int factor = minimumFactor;
};
