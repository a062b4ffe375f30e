#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <ostream>

// One way to call a tool wrongly, for a table of them: the files the case
// needs and the arguments, and what the tool must answer.
struct BadInputCase
{
    // Prepares the files of the case in the folder and answers the arguments.
    using Setup = std::function<juce::StringArray (const juce::File& folder)>;

    const char* name;
    Setup setup;
    const char* expectedMessage;
    int expectedExitCode;
};

inline void PrintTo (const BadInputCase& badCase, std::ostream* stream)
{
    *stream << badCase.name;
}

inline juce::String inFolder (const juce::File& folder, const char* name)
{
    return folder.getChildFile (name).getFullPathName();
}
