#pragma once

#include "processor/StrevikAudioProcessor.h"

#include <optional>

// The plug-in's editor drawn into an image, as it shows when a host opens it:
// no window and no display are needed.
namespace EditorPicture
{
// The editor of the processor after its first timer tick (which lights the
// clipping lamp), dressed from skinFolder, or the user's skin folder if none,
// as a host whose screen has hostScale pixels to each of the editor's shows
// it: 150 x 525 pixels at 1 and 100 % size, 300 x 1050 at 2.
juce::Image draw (StrevikAudioProcessor& processor, const std::optional<juce::File>& skinFolder, float hostScale);
}
