#include "StrevikParameter.h"

#include "StrevikAudioProcessor.h"

namespace
{
// What VST 2.4 hosts get from effGetParamName.
constexpr int vst2ParameterNameLength = 15;
}

StrevikParameter::StrevikParameter (StrevikAudioProcessor& owner, int parameterIndex)
    : processor (owner), index (parameterIndex)
{
}

// A VST 3 host only knows values from 0 to 1. When it restores a project, the
// framework's edit controller writes back every value it reads here whenever
// it differs from the host's 0..1 copy; answering that copy (the raw value
// clamped) keeps a restored -6 dB from being overwritten with 0.
float StrevikParameter::getValue() const
{
    const auto value = processor.getParameter (index);

    if (processor.wrapperType == juce::AudioProcessor::wrapperType_VST3)
        return juce::jlimit (0.0f, 1.0f, value);

    return value;
}

void StrevikParameter::setValue (float newValue)
{
    processor.setParameter (index, newValue);
}

juce::String StrevikParameter::getName (int maximumStringLength) const
{
    if (processor.wrapperType == juce::AudioProcessor::wrapperType_VST)
        maximumStringLength = juce::jmin (maximumStringLength, vst2ParameterNameLength);

    return processor.getParameterName (index).substring (0, maximumStringLength);
}

// The value a host asks about is normally the current one; it is then shown
// as the processor holds it, even where the host's 0..1 copy is clamped.
juce::String StrevikParameter::getText (float value, int maximumStringLength) const
{
    const auto text = value == getValue() ? processor.getParameterText (index)
                                          : parameterValueText (value);
    return text.substring (0, maximumStringLength);
}

float StrevikParameter::getValueForText (const juce::String& text) const
{
    return text.getFloatValue();
}
