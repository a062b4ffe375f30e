#pragma once

#include <juce_graphics/juce_graphics.h>

// The compiled-in skin images, each painted from scratch.
constexpr int filmstripFrames = 241;

juce::Image paintFaceplate();
juce::Image paintKnobStrip();
juce::Image paintLampStrip();
juce::Image paintSwitch (const juce::String& label, bool isOn, juce::Colour litColour);
