#pragma once

#include <juce_core/juce_core.h>

// Writes the compiled-in skin images into a folder, byte for byte, under the
// names the editor looks for: the starting point of a new skin.
namespace SkinExport
{
// Makes the folder if it is missing; replaces files that are there only when
// allowed to. Returns the error, or an empty text; on refusal nothing is written.
juce::String writeCompiledInSkin (const juce::File& folder, bool replaceExisting);
}
