#pragma once

#include "hold/CeilingHold.h"
#include "../engine/ClippingEngine.h"
#include "clip/CornerCorrectedClip.h"
#include "resampling/TwoTimesResampling.h"

#include <optional>
#include <vector>

// The clipper at 2, 4, 8, 16 or 32 times the sample rate: the pre gain, then
// interpolation by a cascade of stages of 2, the hard clip at the ceiling with
// the aliasing of its corners taken out (CornerCorrectedClip), decimation back,
// optionally the hold of the ceiling after the decimation (CeilingHold), and
// the make-up and post gains. Built on the message thread with everything every
// factor needs; process() allocates nothing, takes no lock and does no system
// call. A block of any length is worked through in chunks of a fixed size, and
// every output sample is computed in the same way wherever the blocks begin, so
// the output does not depend on how the input is cut into blocks.
class OversampledClipper
{
public:
    static constexpr int minimumFactor = 2, maximumFactor = 32;

    OversampledClipper();

    // Two channels of numSamples in place, which must not share memory. A
    // factor other than the one before starts from silence (see reset()); a
    // factor that is not a power of 2 from 2 to 32 counts as the nearest one
    // below, or 2. Returns the clip amount: the largest overshoot past the
    // ceiling gain, before make-up, among the oversampled samples that the
    // block's last input pair became on their way into the clip; nothing for
    // an empty block.
    std::optional<float> process (float* left, float* right, int numSamples, const ClippingGains& gains, int factor,
                                  bool holdCeiling) noexcept;

    // The delay from input to output in samples of the base rate: whole, exact
    // for an impulse's peak, and the same whether the ceiling is held or not.
    static int latencySamples (int factor) noexcept;

    // How many samples after the latency the output can still be other than
    // silence once the input is silent: where the filters' response ends.
    static int tailSamples (int factor) noexcept;

    // Forgets all past input: the next block starts from silence.
    void reset() noexcept;

private:
    struct Channel
    {
        explicit Channel (int maximumChunkLength);

        std::vector<TwoTimesInterpolator> interpolators;
        std::vector<TwoTimesDecimator> decimators;
        CornerCorrectedClip clip;
        CeilingHold hold;
    };

    void processChunk (Channel&, float* samples, int numSamples, const ClippingGains&, bool holdCeiling,
                       float* lastPairOvershoot) noexcept;

    std::vector<Channel> channels;
    std::vector<float> scaled, decimated, between, held, oversampled, spare;
    int factor = minimumFactor;
};
