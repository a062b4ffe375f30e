#include "StrevikAudioProcessor.h"

#include "GainConversion.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

// Convert: the parameter values to linear gains. The make-up gain restores
// 40 % of the level the ceiling takes away, in dB.
ClippingGains convertToGains (const GainParameters& values) noexcept
{
    const auto makeUpDb = values.autoGain != 0.0f ? -((double) values.ceiling * 0.4) : 0.0;

    return { decibelsToGain (values.preGain),
             decibelsToGain (values.ceiling),
             (float) decibelsToGain (makeUpDb),
             decibelsToGain (values.postGain) };
}

// Clip: both tests are strict, so a sample exactly at the ceiling stays, and
// both fail for NaN, which passes through. As the ceiling gain is never
// negative, the two tests can follow each other, which compiles to a min and a
// max.
inline float clippedAtCeiling (float sample, float ceilingGain) noexcept
{
    const auto belowCeiling = sample > ceilingGain ? ceilingGain : sample;
    return -ceilingGain > belowCeiling ? -ceilingGain : belowCeiling;
}

// Record: how far a sample went past the ceiling; 0 within it and for NaN.
inline float overshootPastCeiling (float sample, float ceilingGain) noexcept
{
    return sample > ceilingGain ? sample - ceilingGain
                                : (-ceilingGain > sample ? -(sample + ceilingGain) : 0.0f);
}

inline float largerOvershoot (float leftOvershoot, float rightOvershoot) noexcept
{
    return rightOvershoot > leftOvershoot ? rightOvershoot : leftOvershoot;
}

// Make up, multiply.
inline float madeUpAndScaled (float sample, const ClippingGains& gains) noexcept
{
    return (sample * gains.autoGain) * gains.postGain;
}

// Multiply, clip, make up, multiply: every channel of a block. A plain loop of
// multiplies and compares, which the compiler vectorises.
void processChannel (float* samples, int numSamples, const ClippingGains& gains) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = madeUpAndScaled (clippedAtCeiling (samples[i] * gains.preGain, gains.ceilingGain), gains);
}

bool channelsOverlap (const float* left, const float* right, int numSamples) noexcept
{
    const auto leftStart = reinterpret_cast<std::uintptr_t> (left);
    const auto rightStart = reinterpret_cast<std::uintptr_t> (right);
    const auto length = (std::uintptr_t) numSamples * sizeof (float);
    return leftStart < rightStart + length && rightStart < leftStart + length;
}

GainParameters gainParametersOf (const StrevikAudioProcessor& processor) noexcept
{
    return { processor.preGain.load (relaxed), processor.ceiling.load (relaxed),
             processor.postGain.load (relaxed), processor.autoGain.load (relaxed) };
}
}

//==============================================================================
ClippingGainCache::ClippingGainCache() noexcept
    : lastValues { 0.0f, 0.0f, 0.0f, 0.0f },
      gains (convertToGains (lastValues))
{
}

const ClippingGains& ClippingGainCache::gainsFor (const GainParameters& values) noexcept
{
    static_assert (sizeof (GainParameters) == 4 * sizeof (float), "compared as raw bits");

    if (std::memcmp (&values, &lastValues, sizeof (GainParameters)) != 0)
    {
        lastValues = values;
        gains = convertToGains (values);
    }

    return gains;
}

//==============================================================================
void StrevikAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // A buffer without the channels the host configured has nothing to pair.
    if (getTotalNumInputChannels() < 2 || buffer.getNumChannels() < 2)
        return;

    if (cut.load (relaxed) != 0.0f)
        return;

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);
    const auto numSamples = buffer.getNumSamples();

    // Channels sharing memory see each other's writes: only pair by pair gives
    // the right result then.
    if (channelsOverlap (left, right, numSamples))
    {
        for (int i = 0; i < numSamples; ++i)
            processStereoSample (left[i], right[i]);

        return;
    }

    if (numSamples <= 0)
        return;

    // The parameters are read once for the whole block rather than for each
    // pair. Other threads write them with no ordering against this one, so a
    // run in which every write lands before or after the block is one the
    // pair-by-pair reading can show as well. Likewise, storing uiNeedsUpdate and
    // clipAmount once, after the block, is the run in which nobody looks while
    // the block is being processed; the last pair's stores are the ones left.
    const auto gains = gainCache.gainsFor (gainParametersOf (*this));

    const auto last = numSamples - 1;
    const auto lastPairOvershoot = largerOvershoot (overshootPastCeiling (left[last] * gains.preGain, gains.ceilingGain),
                                                    overshootPastCeiling (right[last] * gains.preGain, gains.ceilingGain));

    processChannel (left, numSamples, gains);
    processChannel (right, numSamples, gains);

    uiNeedsUpdate.store (true, relaxed);
    clipAmount.store (lastPairOvershoot, relaxed);
}

// Step by step in the order of the formula, so that even two references to the
// same sample come out as the formula says. The gains are looked up for every
// pair, so a parameter change applies from the next call.
void StrevikAudioProcessor::processStereoSample (float& left, float& right) noexcept
{
    const auto& gains = gainCache.gainsFor (gainParametersOf (*this));

    left *= gains.preGain;
    right *= gains.preGain;

    const auto leftOvershoot = overshootPastCeiling (left, gains.ceilingGain);
    left = clippedAtCeiling (left, gains.ceilingGain);
    const auto rightOvershoot = overshootPastCeiling (right, gains.ceilingGain);
    right = clippedAtCeiling (right, gains.ceilingGain);

    uiNeedsUpdate.store (true, relaxed);
    clipAmount.store (largerOvershoot (leftOvershoot, rightOvershoot), relaxed);

    left = madeUpAndScaled (left, gains);
    right = madeUpAndScaled (right, gains);
}
