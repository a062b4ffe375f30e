#pragma once

#include <juce_graphics/juce_graphics.h>

// The compiled-in skin images, each painted from scratch at a pixel ratio:
// the same design, with ratio x ratio image pixels to each of the editor's.
constexpr int filmstripFrames = 241;

juce::Image paintFaceplate (int pixelRatio);
juce::Image paintKnobStrip (int pixelRatio);
juce::Image paintLampStrip (int pixelRatio);
juce::Image paintSwitch (const juce::String& label, bool isOn, juce::Colour litColour, int pixelRatio);
