#include "OversampledClipper.h"

#include "../engine/ClippingSteps.h"
#include "ChunkLength.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>

namespace
{
constexpr int numStagesFor (int factor)
{
    int numStages = 0;

    while ((2 << numStages) <= factor)
        ++numStages;

    return numStages;
}

static_assert (1 << numResamplingStages == OversampledClipper::maximumFactor, "one stage for each doubling");

constexpr int supportedFactor (int factor)
{
    return factor >= OversampledClipper::maximumFactor ? OversampledClipper::maximumFactor
                                                       : (factor < OversampledClipper::minimumFactor ? OversampledClipper::minimumFactor
                                                                                                     : 1 << numStagesFor (factor));
}

constexpr int clipLookAhead (int factor)
{
    return factor == 2 ? CornerCorrectedClip<TwoTimesCornerTables>::lookAhead : CornerCorrectedClip<HigherCornerTables>::lookAhead;
}

// The interpolators' delays, at the oversampled rate.
constexpr int interpolationDelay (const RateFamily& family, int factor)
{
    int delay = 0;

    for (int s = 0; s < numStagesFor (factor); ++s)
        delay += family.stages[(size_t) s].up.delay * (factor >> (s + 1));

    return delay;
}

// The filters' and the clip's delays at the oversampled rate.
constexpr int oversampledDelay (const RateFamily& family, int factor)
{
    int delay = interpolationDelay (family, factor) + clipLookAhead (factor);

    for (int s = 0; s < numStagesFor (factor); ++s)
        delay += family.stages[(size_t) s].down.delay * (factor >> (s + 1));

    return delay;
}

// What the clip waits in addition, so that the delay is a whole number of base-rate samples.
constexpr int paddingFor (const RateFamily& family, int factor)
{
    return (factor - oversampledDelay (family, factor) % factor) % factor;
}

// From the input to the hold, in base-rate samples.
constexpr int delayBeforeHold (const RateFamily& family, int factor)
{
    return (oversampledDelay (family, factor) + paddingFor (family, factor)) / factor;
}

constexpr int latencyFor (const RateFamily& family, int factor)
{
    return delayBeforeHold (family, factor) + CeilingHold::delay;
}

// How far a filter's response reaches past its delay: to its last tap that is not zero.
constexpr int reachAfterDelay (const ResamplingFilter& filter)
{
    auto last = filter.numTaps - 1;

    while (last > 0 && filter.taps[last] == 0.0f)
        --last;

    return last - filter.delay;
}

// How far the response reaches past its delay at the oversampled rate: each
// filter's, up and down, and the corner corrections', which reach a few
// samples past the last crossing of the ceiling.
constexpr int oversampledRing (const RateFamily& family, int factor)
{
    int ring = factor == 2 ? TwoTimesCornerTables::halfWidth : HigherCornerTables::halfWidth;

    for (int s = 0; s < numStagesFor (factor); ++s)
    {
        const auto& stage = family.stages[(size_t) s];
        ring += (reachAfterDelay (stage.up) + reachAfterDelay (stage.down)) * (factor >> (s + 1));
    }

    return ring;
}

constexpr int largestPadding()
{
    int largest = 0;

    for (const auto& family : RateFamilies::all)
        for (int factor = OversampledClipper::minimumFactor; factor <= OversampledClipper::maximumFactor; factor *= 2)
            largest = std::max (largest, paddingFor (family, factor));

    return largest;
}

constexpr bool latenciesWithin (double rate, int limit)
{
    for (int factor = OversampledClipper::minimumFactor; factor <= OversampledClipper::maximumFactor; factor *= 2)
        if (latencyFor (RateFamilies::forRate (rate), factor) > limit)
            return false;

    return true;
}

constexpr bool memoryCoversEveryMode()
{
    for (const auto& family : RateFamilies::all)
        for (int factor = OversampledClipper::minimumFactor; factor <= OversampledClipper::maximumFactor; factor *= 2)
            if (delayBeforeHold (family, factor) + (oversampledRing (family, factor) + factor - 1) / factor + CeilingHold::memory
                > OversampledClipper::memory)
                return false;

    return true;
}

static_assert (memoryCoversEveryMode(), "the memory covers every mode's filters, corner corrections and hold");

static_assert (latenciesWithin (44100.0, 64) && latenciesWithin (48000.0, 64), "every mode's latency within 64 samples at 44.1 and 48 kHz");
}

OversampledClipper::Channel::Channel (const RateFamily& rateFamily, int maximumChunkLength)
    : twoTimesClip (maximumChunkLength * 2, largestPadding()),
      higherClip (maximumChunkLength * maximumFactor, largestPadding()),
      hold (maximumChunkLength)
{
    interpolators.reserve (rateFamily.stages.size());
    decimators.reserve (rateFamily.stages.size());

    for (size_t s = 0; s < rateFamily.stages.size(); ++s)
    {
        const auto lowerRateLength = maximumChunkLength << s;
        const auto& stage = rateFamily.stages[s];
        interpolators.emplace_back (stage.up.taps, stage.up.numTaps, lowerRateLength);
        decimators.emplace_back (stage.down.taps, stage.down.numTaps, lowerRateLength);
    }
}

OversampledClipper::OversampledClipper()
    : scaled ((size_t) chunkLength),
      decimated ((size_t) chunkLength),
      between ((size_t) chunkLength),
      held ((size_t) chunkLength),
      oversampled ((size_t) (chunkLength * maximumFactor)),
      spare ((size_t) (chunkLength * maximumFactor)),
      clipCeilings ((size_t) (chunkLength * maximumFactor)),
      holdCeilings ((size_t) chunkLength),
      autoGains ((size_t) chunkLength),
      postGains ((size_t) chunkLength)
{
    prepare (unpreparedSampleRate);
}

void OversampledClipper::prepare (double sampleRate)
{
    const auto& rateFamily = RateFamilies::forRate (sampleRate);

    if (family != &rateFamily)
    {
        family = &rateFamily;
        channels.clear();
        channels.reserve (2);
        channels.emplace_back (rateFamily, chunkLength);
        channels.emplace_back (rateFamily, chunkLength);
    }

    reset();
}

int OversampledClipper::latencySamples (int factorToUse, double sampleRate) noexcept
{
    return latencyFor (RateFamilies::forRate (sampleRate), supportedFactor (factorToUse));
}

// The latency is a whole number of base-rate samples, so the last base-rate
// sample the ring reaches is this many after it.
int OversampledClipper::tailSamples (int factorToUse, double sampleRate) noexcept
{
    const auto factor = supportedFactor (factorToUse);
    return oversampledRing (RateFamilies::forRate (sampleRate), factor) / factor;
}

void OversampledClipper::reset() noexcept
{
    for (auto& channel : channels)
    {
        for (auto& interpolator : channel.interpolators)
            interpolator.reset();

        for (auto& decimator : channel.decimators)
            decimator.reset();

        channel.twoTimesClip.reset (paddingFor (*family, factor));
        channel.higherClip.reset (paddingFor (*family, factor));
        channel.hold.reset();
    }

    position = 0;
    schedule = {};
}

// Each step's gains for the chunk from input sample `start` on: the clip
// works on what the interpolators delayed, the hold on what came out of the
// decimators, the make-up on what the hold delayed.
void OversampledClipper::fillGains (std::int64_t start, int numSamples) noexcept
{
    const auto length = numSamples * factor;
    const auto clipDelay = interpolationDelay (*family, factor);
    const auto holdDelay = delayBeforeHold (*family, factor);
    const auto outputDelay = holdDelay + CeilingHold::delay;
    schedule.forgetBefore (start - outputDelay);

    // While nothing changes, every step has the same gains.
    if (! schedule.hasChangesAfter (start - outputDelay))
    {
        const auto& gains = schedule.at (start);
        std::fill (clipCeilings.begin(), clipCeilings.begin() + length, gains.ceilingGain);
        std::fill (holdCeilings.begin(), holdCeilings.begin() + numSamples, gains.ceilingGain);
        std::fill (autoGains.begin(), autoGains.begin() + numSamples, gains.autoGain);
        std::fill (postGains.begin(), postGains.begin() + numSamples, gains.postGain);
        return;
    }

    const auto firstOversampled = start * factor - clipDelay;

    for (int i = 0; i < length; ++i)
    {
        const auto oversampledTime = firstOversampled + i;
        const auto time = oversampledTime >= 0 ? oversampledTime / factor : -((factor - 1 - oversampledTime) / factor);
        clipCeilings[(size_t) i] = schedule.at (time).ceilingGain;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        holdCeilings[(size_t) i] = schedule.at (start + i - holdDelay).ceilingGain;
        const auto& output = schedule.at (start + i - outputDelay);
        autoGains[(size_t) i] = output.autoGain;
        postGains[(size_t) i] = output.postGain;
    }
}

// Multiply, oversample, clip, decimate, hold, make up, multiply.
void OversampledClipper::processChunk (Channel& channel, float* samples, int numSamples, CeilingHoldMode hold,
                                       float* lastPairOvershoot) noexcept
{
    const auto numStages = numStagesFor (factor);
    const auto preGain = schedule.at (position).preGain;

    for (int i = 0; i < numSamples; ++i)
        scaled[(size_t) i] = samples[i] * preGain;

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
            *lastPairOvershoot = largerOvershoot (*lastPairOvershoot, overshootPastCeiling (signal[i], clipCeilings[(size_t) i]));

    if (factor == 2)
        channel.twoTimesClip.process (signal, clipCeilings.data(), length, other);
    else
        channel.higherClip.process (signal, clipCeilings.data(), length, other);

    std::swap (signal, other);

    for (int s = numStages - 1; s > 0; --s, length /= 2)
    {
        channel.decimators[(size_t) s].process (signal, length, other);
        std::swap (signal, other);
    }

    if (hold != CeilingHoldMode::off)
        channel.decimators[0].process (signal, length, decimated.data(), between.data());
    else
        channel.decimators[0].process (signal, length, decimated.data());

    channel.hold.process (decimated.data(), between.data(), holdCeilings.data(), numSamples, hold, held.data());

    for (int i = 0; i < numSamples; ++i)
        samples[i] = (held[(size_t) i] * autoGains[(size_t) i]) * postGains[(size_t) i];
}

std::optional<float> OversampledClipper::process (float* left, float* right, int numSamples, const ClippingGains& gains,
                                                  int factorToUse, CeilingHoldMode hold) noexcept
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

    schedule.change (position, gains);
    auto lastPairOvershoot = 0.0f;

    for (int start = 0; start < numSamples; start += chunkLength)
    {
        const auto length = std::min (chunkLength, numSamples - start);
        auto* overshoot = start + length == numSamples ? &lastPairOvershoot : nullptr;
        fillGains (position, length);
        processChunk (channels[0], left + start, length, hold, overshoot);
        processChunk (channels[1], right + start, length, hold, overshoot);
        position += length;
    }

    return lastPairOvershoot;
}
