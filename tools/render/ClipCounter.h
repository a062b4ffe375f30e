#pragma once

#include "StrevikState.h"
#include "processor/GainConversion.h"

#include <juce_audio_basics/juce_audio_basics.h>

// Counts the samples that the ceiling clips, decided as the engine decides:
// a sample whose magnitude after the pre gain is beyond the ceiling gain.
// Nothing is clipped while Cut is on or in mono, where the engine stands aside.
class ClipCounter
{
public:
    ClipCounter (const StrevikState::ClipSettings& settings, int numChannels)
        : active (numChannels == 2 && ! settings.cut),
          preGain (decibelsToGain (settings.preGain)),
          ceilingGain (decibelsToGain (settings.ceiling))
    {
    }

    void count (const juce::AudioBuffer<float>& input)
    {
        if (! active)
            return;

        for (int channel = 0; channel < input.getNumChannels(); ++channel)
        {
            const auto* samples = input.getReadPointer (channel);

            for (int i = 0; i < input.getNumSamples(); ++i)
                if (std::abs (samples[i] * preGain) > ceilingGain)
                    ++clippedSamples;
        }
    }

    juce::int64 getClippedSamples() const noexcept { return clippedSamples; }

private:
    const bool active;
    const float preGain, ceilingGain;
    juce::int64 clippedSamples = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipCounter)
};
