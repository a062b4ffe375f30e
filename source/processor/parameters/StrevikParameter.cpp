#include "StrevikParameter.h"

#include "ParameterText.h"
#include "../StrevikAudioProcessor.h"

namespace
{
// What VST 2.4 hosts get from effGetParamName.
constexpr int vst2ParameterNameLength = 15;
}

StrevikParameter::StrevikParameter (StrevikAudioProcessor& owner, const Parameter& parameterRow)
    : RangedAudioParameter (juce::ParameterID (parameterRow.id), parameterRow.name),
      processor (owner),
      row (parameterRow),
      knobRange (parameterRow.knobMinimum, parameterRow.knobMaximum)
{
}

float StrevikParameter::getValue() const
{
    return processor.getParameter (row.index);
}

void StrevikParameter::setValue (float newValue)
{
    processor.setParameter (row.index, newValue);
}

juce::String StrevikParameter::getName (int maximumStringLength) const
{
    if (processor.wrapperType == juce::AudioProcessor::wrapperType_VST)
        maximumStringLength = juce::jmin (maximumStringLength, vst2ParameterNameLength);

    return processor.getParameterName (row.index).substring (0, maximumStringLength);
}

// The value a host asks about is normally the current one, or a VST 3 host's
// copy of it, which the host keeps within 0..1; it is then shown as the
// processor holds it.
juce::String StrevikParameter::getText (float value, int maximumStringLength) const
{
    const auto current = getValue();
    const auto isCurrent = value == current || value == juce::jlimit (0.0f, 1.0f, current);
    const auto text = isCurrent ? processor.getParameterText (row.index) : parameterValueText (value);
    return text.substring (0, maximumStringLength);
}

float StrevikParameter::getValueForText (const juce::String& text) const
{
    return text.getFloatValue();
}
