#include "OversampledClipper.h"

#include "../engine/ClippingSteps.h"
#include "OversamplingCoefficients.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>

namespace
{
constexpr int chunkLength = 64;

// Each stage resamples by 2 between 2^s and 2^(s + 1) times the base rate:
// one filter up and one down, with their delays at the higher rate.
struct StageFilters
{
    const float* upTaps;
    int numUpTaps, upDelay;
    const float* downTaps;
    int numDownTaps, downDelay;
};

template <size_t numUp, size_t numDown>
constexpr StageFilters stage (const std::array<float, numUp>& up, int upDelay, const std::array<float, numDown>& down, int downDelay)
{
    return { up.data(), (int) numUp, upDelay, down.data(), (int) numDown, downDelay };
}

namespace oc = OversamplingCoefficients;

constexpr std::array<StageFilters, 5> stages {
    stage (oc::firstUpTaps, oc::firstUpDelay, oc::firstDownTaps, oc::firstDownDelay),
    stage (oc::secondTaps, oc::secondDelay, oc::secondTaps, oc::secondDelay),
    stage (oc::thirdTaps, oc::thirdDelay, oc::thirdTaps, oc::thirdDelay),
    stage (oc::fourthTaps, oc::fourthDelay, oc::fourthTaps, oc::fourthDelay),
    stage (oc::fifthTaps, oc::fifthDelay, oc::fifthTaps, oc::fifthDelay),
};

static_assert (1 << stages.size() == OversampledClipper::maximumFactor, "one stage for each doubling");

constexpr int numStagesFor (int factor)
{
    int numStages = 0;

    while ((2 << numStages) <= factor)
        ++numStages;

    return numStages;
}

constexpr int supportedFactor (int factor)
{
    return factor >= OversampledClipper::maximumFactor ? OversampledClipper::maximumFactor
                                                       : (factor < OversampledClipper::minimumFactor ? OversampledClipper::minimumFactor
                                                                                                     : 1 << numStagesFor (factor));
}

// The filters' and the clip's delays at the oversampled rate.
constexpr int oversampledDelay (int factor)
{
    int delay = CornerCorrectedClip::lookAhead;

    for (int s = 0; s < numStagesFor (factor); ++s)
        delay += (stages[(size_t) s].upDelay + stages[(size_t) s].downDelay) * (factor >> (s + 1));

    return delay;
}

// What the clip waits in addition, so that the delay is a whole number of base-rate samples.
constexpr int paddingFor (int factor)
{
    return (factor - oversampledDelay (factor) % factor) % factor;
}

constexpr int latencyFor (int factor)
{
    return (oversampledDelay (factor) + paddingFor (factor)) / factor + CeilingHold::delay;
}

// How far the response reaches past its delay at the oversampled rate: each
// filter's taps after its delay, up and down, and the corner corrections,
// which reach a few samples past the last crossing of the ceiling.
constexpr int oversampledRing (int factor)
{
    int ring = OversamplingCoefficients::cornerHalfWidth;

    for (int s = 0; s < numStagesFor (factor); ++s)
    {
        const auto& filters = stages[(size_t) s];
        ring += (filters.numUpTaps - 1 - filters.upDelay + filters.numDownTaps - 1 - filters.downDelay) * (factor >> (s + 1));
    }

    return ring;
}

// The latency is a whole number of base-rate samples, so the last base-rate
// sample the ring reaches is this many after it.
constexpr int tailFor (int factor)
{
    return oversampledRing (factor) / factor;
}

constexpr int largestPadding()
{
    int largest = 0;

    for (int factor = OversampledClipper::minimumFactor; factor <= OversampledClipper::maximumFactor; factor *= 2)
        largest = std::max (largest, paddingFor (factor));

    return largest;
}

static_assert (latencyFor (2) <= 48 && latencyFor (4) <= 48 && latencyFor (8) <= 48 && latencyFor (16) <= 48 && latencyFor (32) <= 48,
               "every mode's latency within 48 samples");
}

OversampledClipper::Channel::Channel (int maximumChunkLength)
    : clip (maximumChunkLength * maximumFactor, largestPadding()),
      hold (maximumChunkLength)
{
    interpolators.reserve (stages.size());
    decimators.reserve (stages.size());

    for (size_t s = 0; s < stages.size(); ++s)
    {
        const auto lowerRateLength = maximumChunkLength << s;
        interpolators.emplace_back (stages[s].upTaps, stages[s].numUpTaps, lowerRateLength);
        decimators.emplace_back (stages[s].downTaps, stages[s].numDownTaps, lowerRateLength);
    }
}

OversampledClipper::OversampledClipper()
    : scaled ((size_t) chunkLength),
      decimated ((size_t) chunkLength),
      between ((size_t) chunkLength),
      held ((size_t) chunkLength),
      oversampled ((size_t) (chunkLength * maximumFactor)),
      spare ((size_t) (chunkLength * maximumFactor))
{
    channels.reserve (2);
    channels.emplace_back (chunkLength);
    channels.emplace_back (chunkLength);
    reset();
}

int OversampledClipper::latencySamples (int factorToUse) noexcept
{
    return latencyFor (supportedFactor (factorToUse));
}

int OversampledClipper::tailSamples (int factorToUse) noexcept
{
    return tailFor (supportedFactor (factorToUse));
}

void OversampledClipper::reset() noexcept
{
    for (auto& channel : channels)
    {
        for (auto& interpolator : channel.interpolators)
            interpolator.reset();

        for (auto& decimator : channel.decimators)
            decimator.reset();

        channel.clip.reset (paddingFor (factor));
        channel.hold.reset();
    }
}

// Multiply, oversample, clip, decimate, hold, make up, multiply.
void OversampledClipper::processChunk (Channel& channel, float* samples, int numSamples, const ClippingGains& gains,
                                       bool holdCeiling, float* lastPairOvershoot) noexcept
{
    const auto numStages = numStagesFor (factor);

    for (int i = 0; i < numSamples; ++i)
        scaled[(size_t) i] = samples[i] * gains.preGain;

    auto* signal = oversampled.data();
    auto* other = spare.data();
    auto length = 2 * numSamples;
    channel.interpolators[0].process (scaled.data(), numSamples, signal);

    for (int s = 1; s < numStages; ++s, length *= 2)
    {
        channel.interpolators[(size_t) s].process (signal, length, other);
        std::swap (signal, other);
    }

    if (lastPairOvershoot != nullptr)
        for (int i = length - factor; i < length; ++i)
            *lastPairOvershoot = largerOvershoot (*lastPairOvershoot, overshootPastCeiling (signal[i], gains.ceilingGain));

    channel.clip.process (signal, length, gains.ceilingGain, other);
    std::swap (signal, other);

    for (int s = numStages - 1; s > 0; --s, length /= 2)
    {
        channel.decimators[(size_t) s].process (signal, length, other);
        std::swap (signal, other);
    }

    if (holdCeiling)
        channel.decimators[0].process (signal, length, decimated.data(), between.data());
    else
        channel.decimators[0].process (signal, length, decimated.data());

    channel.hold.process (decimated.data(), holdCeiling ? between.data() : nullptr, numSamples, gains.ceilingGain,
                          holdCeiling, held.data());

    for (int i = 0; i < numSamples; ++i)
        samples[i] = madeUpAndScaled (held[(size_t) i], gains);
}

std::optional<float> OversampledClipper::process (float* left, float* right, int numSamples, const ClippingGains& gains,
                                                  int factorToUse, bool holdCeiling) noexcept
{
    if (numSamples <= 0)
        return {};

    const juce::ScopedNoDenormals noDenormals;
    const auto newFactor = supportedFactor (factorToUse);

    if (newFactor != factor)
    {
        factor = newFactor;
        reset();
    }

    auto lastPairOvershoot = 0.0f;

    for (int start = 0; start < numSamples; start += chunkLength)
    {
        const auto length = std::min (chunkLength, numSamples - start);
        auto* overshoot = start + length == numSamples ? &lastPairOvershoot : nullptr;
        processChunk (channels[0], left + start, length, gains, holdCeiling, overshoot);
        processChunk (channels[1], right + start, length, gains, holdCeiling, overshoot);
    }

    return lastPairOvershoot;
}
