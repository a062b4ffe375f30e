#pragma once

#include <juce_core/juce_core.h>

// The five automatable parameters, addressed by index. Values travel in their
// own units: dB for the three gains, 0 or 1 for the two switches.
enum ParameterIndex
{
    cutParam = 0,
    preGainParam,
    ceilingParam,
    postGainParam,
    autoGainParam,
    totalNumParams
};

inline juce::String parameterName (int index)
{
    static const char* const names[totalNumParams] = { "Cut (Bypass)", "Pre Gain", "Ceiling",
                                                       "Post Gain", "Auto Gain Compensation" };
    return juce::isPositiveAndBelow (index, (int) totalNumParams) ? juce::String (names[index])
                                                                  : juce::String();
}

// A value as hosts and the saved state show it: at most six significant digits.
inline juce::String parameterValueText (float value)
{
    return juce::String ((double) value);
}
