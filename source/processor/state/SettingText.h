#pragma once

#include "NumberText.h"
#include "../parameters/Settings.h"

// A setting's value in the saved state: one of its choices as a whole number.
inline juce::String settingText (int value)
{
    return juce::String (value);
}

// Anything but one of the setting's choices reads as its default.
inline int settingFromText (const Setting& setting, const juce::String& text)
{
    const auto value = readWholeNumber (text);
    return value.has_value() && setting.allows (*value) ? *value : setting.defaultValue;
}
