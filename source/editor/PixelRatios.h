#pragma once

#include <juce_core/juce_core.h>

// The pixel ratios that the skin's images come in: how many image pixels,
// along each side, make one of the editor's own (logical) pixels. A skin
// file's name carries its ratio: "knob.png" is 1, "knob@2x.png" 2.
namespace PixelRatios
{
inline constexpr int all[] { 1, 2, 3 };

inline juce::String fileName (const juce::String& name, int pixelRatio)
{
    if (pixelRatio == 1)
        return name;

    return name.upToLastOccurrenceOf (".", false, false) + "@" + juce::String (pixelRatio) + "x"
         + name.fromLastOccurrenceOf (".", true, false);
}
}
