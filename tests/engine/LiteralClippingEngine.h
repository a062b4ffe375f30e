#pragma once

#include "processor/StrevikAudioProcessor.h"

#include <cmath>

// The clipping engine transcribed formula by formula: the four gains are worked
// out afresh for every sample pair from the processor's parameter values, and
// the clip indicator and update flag are stored for every pair. Slow on
// purpose: it is what the engine is checked and measured against.
namespace literal
{
inline float gainFromDecibels (float decibels)
{
    return decibels > -100.0f ? (float) std::pow (10.0, (double) (decibels * 0.05f)) : 0.0f;
}

inline double gainFromDecibels (double decibels)
{
    return decibels > -100.0 ? std::pow (10.0, decibels * 0.05) : 0.0;
}

inline float clip (float& sample, float ceilingGain)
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

// The four gains from the parameter values as they are now; the make-up gain
// restores 40 % of the level the ceiling takes away, in dB.
inline ClippingGains gainsFor (const StrevikAudioProcessor& processor)
{
    const auto ceilingDb = processor.ceiling.load (std::memory_order_relaxed);
    const auto autoGainDb = processor.autoGain.load (std::memory_order_relaxed) != 0.0f
                                ? -((double) ceilingDb * 0.4) : 0.0;

    return { gainFromDecibels (processor.preGain.load (std::memory_order_relaxed)),
             gainFromDecibels (ceilingDb),
             (float) gainFromDecibels (autoGainDb),
             gainFromDecibels (processor.postGain.load (std::memory_order_relaxed)) };
}

inline void processStereoSample (StrevikAudioProcessor& processor, float& left, float& right)
{
    const auto gains = gainsFor (processor);

    left = left * gains.preGain;
    right = right * gains.preGain;

    const auto leftOvershoot = clip (left, gains.ceilingGain);
    const auto rightOvershoot = clip (right, gains.ceilingGain);

    processor.uiNeedsUpdate.store (true, std::memory_order_relaxed);
    processor.clipAmount.store (rightOvershoot > leftOvershoot ? rightOvershoot : leftOvershoot,
                                std::memory_order_relaxed);

    left = (left * gains.autoGain) * gains.postGain;
    right = (right * gains.autoGain) * gains.postGain;
}

inline void processBlock (StrevikAudioProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    if (processor.getTotalNumInputChannels() < 2)
        return;

    if (processor.cut.load (std::memory_order_relaxed) != 0.0f)
        return;

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
        processStereoSample (processor, left[i], right[i]);
}
}
