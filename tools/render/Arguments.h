#pragma once

// How the tools read their command-line arguments.

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstdlib>

// The value of an option given as "--name value" or "--name=value": true when
// arguments[index] is that option, with index moved past its value; error is
// set when the value is missing.
inline bool takeOptionValue (const juce::StringArray& arguments, int& index, const juce::String& name,
                             juce::String& value, juce::String& error)
{
    const auto& argument = arguments[index];

    if (argument.startsWith (name + "="))
    {
        value = argument.fromFirstOccurrenceOf ("=", false, false);
        return true;
    }

    if (argument != name)
        return false;

    if (index + 1 >= arguments.size())
        error = name + " needs a value";
    else
        value = arguments[++index];

    return true;
}

// The number a whole argument spells, such as "-6" or "0.3"; false for an
// empty text, trailing characters ("-6dB"), infinities and NaN.
inline bool readNumber (const juce::String& text, double& number)
{
    const auto* start = text.toRawUTF8();
    char* end = nullptr;
    number = std::strtod (start, &end);
    return text.isNotEmpty() && *end == 0 && std::isfinite (number);
}
