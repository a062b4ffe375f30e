#pragma once

#include "StrevikState.h"
#include "processor/engine/ClippingEngine.h"

#include <juce_audio_basics/juce_audio_basics.h>

// Counts the samples that the ceiling clips, decided by the plug-in's own
// engine: a sample that goes past the ceiling when paired with silence.
// Nothing is clipped while Cut is on or in mono, where the engine stands aside.
class ClipCounter
{
public:
    ClipCounter (const StrevikState::ClipSettings& settings, int numChannels)
        : active (numChannels == 2 && ! settings.cut),
          values { settings.preGain, settings.ceiling, 0.0f, 0.0f }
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
                if (isClipped (samples[i]))
                    ++clippedSamples;
        }
    }

    juce::int64 getClippedSamples() const noexcept { return clippedSamples; }

private:
    bool isClipped (float sample)
    {
        auto silence = 0.0f;
        return engine.processPair (sample, silence, values) > 0.0f;
    }

    const bool active;
    const GainParameters values;
    ClippingEngine engine;
    juce::int64 clippedSamples = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipCounter)
};
