#pragma once

#include <juce_graphics/juce_graphics.h>

struct PaintedSkin
{
    juce::Image faceplate, knob, lamp, agcOn, agcOff, cutOn, cutOff;
};

// The faceplate with every control's image where the editor puts it, the
// knobs at their centre frame with a value ring, to check the alignment.
juce::Image composePreview (const PaintedSkin& skin);
