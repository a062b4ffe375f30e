#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the editor places its controls over the faceplate, in editor pixels.
// The faceplate's wells, sockets and captions are drawn around these.
namespace PanelLayout
{
    constexpr int width = 150;
    constexpr int height = 525;

    const juce::Rectangle<int> preGainKnob  { 40,  50, 89, 116 };
    const juce::Rectangle<int> ceilingKnob  { 20, 172, 89, 116 };
    const juce::Rectangle<int> postGainKnob { 40, 294, 89, 116 };
    const juce::Rectangle<int> clipLed      { 116, 210, 25, 25 };
    const juce::Rectangle<int> agcSwitch    { 7,  426, 41, 41 };
    const juce::Rectangle<int> cutSwitch    { 102, 426, 41, 41 };
    const juce::Rectangle<int> logo         { 22,  27, 23, 26 };
    const juce::Rectangle<int> versionText  { 93, 502, 50, 12 };
    const juce::Rectangle<int> oversamplingText { 7, 502, 50, 12 }; // the version text's mirror, bottom left

    // A knob control is its 100-pixel knob area above a 16-pixel text box.
    constexpr int textBoxWidth = 42;
    constexpr int textBoxHeight = 16;
    constexpr int knobFrameSize = 70;
    constexpr float valueRingOuterRadius = 43.0f;
    constexpr float valueRingInnerRadius = 28.0f;

    inline juce::Rectangle<int> knobArea (juce::Rectangle<int> knob)
    {
        return knob.withTrimmedBottom (textBoxHeight);
    }

    inline juce::Point<float> knobCentre (juce::Rectangle<int> knob)
    {
        return knobArea (knob).toFloat().getCentre();
    }

    inline juce::Rectangle<int> textBox (juce::Rectangle<int> knob)
    {
        return { knob.getX() + (knob.getWidth() - textBoxWidth) / 2,
                 knob.getBottom() - textBoxHeight,
                 textBoxWidth, textBoxHeight };
    }

    // The slider draws its frame at (9, 15) of the knob area; this is where
    // knob frame pixels land in editor pixels.
    inline juce::Rectangle<int> knobFrame (juce::Rectangle<int> knob)
    {
        const auto area = knobArea (knob);
        return { knob.getX() + (area.getWidth() - knobFrameSize) / 2,
                 knob.getY() + (area.getHeight() - knobFrameSize) / 2,
                 knobFrameSize, knobFrameSize };
    }
}
