#pragma once

#include "processor/StrevikAudioProcessor.h"

#include <optional>

// The plug-in's editor drawn into an image, as it shows when a host opens it:
// no window and no display are needed.
namespace EditorPicture
{
// The editor of the processor after its first timer tick (which lights the
// clipping lamp), dressed from skinFolder, or the user's skin folder if none.
juce::Image draw (StrevikAudioProcessor& processor, const std::optional<juce::File>& skinFolder);
}
