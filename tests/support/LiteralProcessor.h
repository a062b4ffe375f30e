#pragma once

#include "processor/StrevikAudioProcessor.h"

#include "support/ClippingFormula.h"

// The processor's block processing transcribed from the formula: the gains are
// worked out afresh for every sample pair from the processor's parameter
// values, and the clip indicator and update flag are stored for every pair.
// Slow on purpose: it is what the processor is checked against.
namespace literal
{
inline void processStereoSample (StrevikAudioProcessor& processor, float& left, float& right)
{
    constexpr auto relaxed = std::memory_order_relaxed;
    const auto clipAmount = ClippingFormula::processPair (processor.preGain.load (relaxed), processor.ceiling.load (relaxed),
                                                          processor.postGain.load (relaxed), processor.autoGain.load (relaxed),
                                                          left, right);
    processor.uiNeedsUpdate.store (true, relaxed);
    processor.clipAmount.store (clipAmount, relaxed);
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
