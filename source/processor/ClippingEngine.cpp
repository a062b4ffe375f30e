#include "StrevikAudioProcessor.h"

#include "GainConversion.h"

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

// Hard-clips a sample at +/- ceilingGain and returns how far it went past.
// Both tests are strict and fail for NaN, which passes through unclipped.
inline float clipAtCeiling (float& sample, float ceilingGain) noexcept
{
    if (sample > ceilingGain)
    {
        const auto overshoot = sample - ceilingGain;
        sample = ceilingGain;
        return overshoot;
    }

    if (-ceilingGain > sample)
    {
        const auto overshoot = -(sample + ceilingGain);
        sample = -ceilingGain;
        return overshoot;
    }

    return 0.0f;
}

// Makes up 40 % of the level the ceiling takes away, in dB.
inline float autoGainFor (float ceilingDb, float autoGainSwitch) noexcept
{
    const auto makeUpDb = autoGainSwitch != 0.0f ? -((double) ceilingDb * 0.4) : 0.0;
    return (float) decibelsToGain (makeUpDb);
}
}

void StrevikAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (getTotalNumInputChannels() < 2)
        return;

    if (cut.load (relaxed) != 0.0f)
        return;

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
        processStereoSample (left[i], right[i]);
}

void StrevikAudioProcessor::processStereoSample (float& left, float& right) noexcept
{
    const auto ceilingDb = ceiling.load (relaxed);
    const auto preGainLinear = decibelsToGain (preGain.load (relaxed));
    const auto ceilingGain = decibelsToGain (ceilingDb);
    const auto postGainLinear = decibelsToGain (postGain.load (relaxed));

    left *= preGainLinear;
    right *= preGainLinear;

    const auto leftOvershoot = clipAtCeiling (left, ceilingGain);
    const auto rightOvershoot = clipAtCeiling (right, ceilingGain);

    uiNeedsUpdate.store (true, relaxed);
    clipAmount.store (rightOvershoot > leftOvershoot ? rightOvershoot : leftOvershoot, relaxed);

    const auto autoGainLinear = autoGainFor (ceilingDb, autoGain.load (relaxed));
    left = (left * autoGainLinear) * postGainLinear;
    right = (right * autoGainLinear) * postGainLinear;
}
