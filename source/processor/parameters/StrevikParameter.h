#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "Parameters.h"

class StrevikAudioProcessor;

// The object through which the framework's plug-in clients reach one of the
// processor's parameters. The value is the processor's own, in its own unit:
// nothing is normalised and nothing is clamped, on the way in or out.
//
// Its range is the knob's, which only the LV2 client reads (see Lv2Parameter);
// without a step size, it adds no steps to what VST 3 hosts are told.
class StrevikParameter : public juce::RangedAudioParameter
{
public:
    StrevikParameter (StrevikAudioProcessor& owner, const Parameter& row);

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override                 { return 0.0f; }
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override                 { return {}; }
    juce::String getText (float value, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;
    const juce::NormalisableRange<float>& getNormalisableRange() const override  { return knobRange; }

protected:
    StrevikAudioProcessor& processor;
    const Parameter& row;

private:
    const juce::NormalisableRange<float> knobRange;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StrevikParameter)
};
