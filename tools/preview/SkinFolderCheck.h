#pragma once

#include <juce_core/juce_core.h>

// What the files of a skin folder will do to the editor, found before it
// reads them. Only the names the editor looks for count; a directory of such
// a name is ignored, as the editor ignores it.
namespace SkinFolderCheck
{
// The first skin file that cannot be read at all, such as one without read
// permission or a pipe, with the reason; an empty text when all can be read.
juce::String findUnreadable (const juce::File& folder);

// The skin files that can be read but are no image the editor can decode:
// the editor shows nothing in their place.
juce::StringArray findUndecodable (const juce::File& folder);
}
