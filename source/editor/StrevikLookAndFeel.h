#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Draws a wxmSlider's knob area as one frame of its filmstrip, picked by the
// slider's value, over an optional two-segment ring showing the value.
// Holds no state, so one instance can serve any number of sliders.
struct StrevikLookAndFeel : public juce::LookAndFeel_V3
{
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider& slider) override;
};
