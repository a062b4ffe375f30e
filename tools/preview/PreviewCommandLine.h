#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// What the user asked strevik-preview for.
struct PreviewOptions
{
    juce::String output;
    juce::String skinFolder;        // empty: the user's skin folder
    juce::StringArray settings;     // each "Name=value"
    std::optional<double> clipAmount;
    float scale = 1.0f;             // the screen's pixels to each of the editor's
    juce::String exportFolder;      // not empty: write the compiled-in skin there instead
    bool force = false;
    bool help = false;
};

namespace PreviewCommandLine
{
// Fills options from the arguments (without the program name); returns the
// reason when they make no sense, or an empty text.
juce::String parse (const juce::StringArray& arguments, PreviewOptions& options);

juce::String helpText();
}
