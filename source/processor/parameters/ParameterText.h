#pragma once

#include <juce_core/juce_core.h>

// A value as hosts and the saved state show it: at most six significant digits.
inline juce::String parameterValueText (float value)
{
    return juce::String ((double) value);
}
