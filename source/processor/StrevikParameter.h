#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class StrevikAudioProcessor;

// The object through which the framework's plug-in clients reach one of the
// processor's parameters. The value is the processor's own, in its own unit:
// nothing is normalised and nothing is clamped, on the way in or out.
class StrevikParameter final : public juce::AudioProcessorParameter
{
public:
    StrevikParameter (StrevikAudioProcessor& owner, int index);

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override                 { return 0.0f; }
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override                 { return {}; }
    juce::String getText (float value, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;

private:
    StrevikAudioProcessor& processor;
    const int index;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StrevikParameter)
};
