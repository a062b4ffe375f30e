#pragma once

#include <juce_core/juce_core.h>

// What the user asked for on the command line.
struct RenderOptions
{
    juce::StringArray inputs;
    juce::String output;
    juce::String pluginPath;
    juce::StringArray settings;   // each "Name=value"
    juce::String stateFile;
    juce::String saveStateFile;
    int blockSize = 512;
    bool force = false;
    bool json = false;
    bool help = false;
};

namespace CommandLine
{
// Fills options from the arguments (without the program name); returns the
// reason when they make no sense, or an empty text.
juce::String parse (const juce::StringArray& arguments, RenderOptions& options);

juce::String helpText();
}
