#pragma once

#include "editor/StrevikLookAndFeel.h"
#include "editor/wxmSlider.h"

#include <gtest/gtest.h>

namespace knobtest
{
constexpr int filmstripFrames = 241;

// The editor's knob layout: an 89 x 116 slider whose 16-pixel text box below
// leaves the knob area (0, 0, 89, 100), ring centre (44.5, 50), radius 43.
constexpr int knobWidth = 89, knobHeight = 116;
constexpr float ringCentreX = 44.5f, ringCentreY = 50.0f;
constexpr float ringOuterRadius = 43.0f, ringInnerRadius = 43.0f * 0.65f;
constexpr int lampSize = 25;

// Halfway through the ring, away from its segments' anti-aliased edges.
constexpr float midRing = (ringInnerRadius + ringOuterRadius) * 0.5f;

// Angles on the default sweep, which runs clockwise from 1.2 pi to 2.8 pi.
constexpr auto pi = juce::MathConstants<float>::pi;
constexpr float sweepStart = 1.2f * pi, sweepEnd = 2.8f * pi;
constexpr float leftOfTop = 1.6f * pi, rightOfTop = 2.4f * pi, bottom = pi;

// The ring's colours with the editor's knob colours.
const juce::Colour trackColour { 0x38000000 };
const juce::Colour valueColour { 0x59ffffff };
const juce::Colour hotValueColour { 0xd9ffffff };

// A knob set up the way the editor sets up Pre Gain, Ceiling and Post Gain.
void configureAsKnob (wxmSlider&, double minimum, double maximum);

// A slider set up the way the editor sets up the clipping lamp.
void configureAsLamp (wxmSlider&);

// A strip whose frame i is filled with opaque frameColour (i); rows left over
// below the last whole frame are filled with leftoverColour.
juce::Image makeIndexedStrip (int width, int frameHeight, int numFrames, int leftoverRows = 0);
juce::Colour frameColour (int index);
const juce::Colour leftoverColour { 0xff00ff00 };

juce::Image render (juce::Component&);

// The pixel at the given radius from the ring centre, the angle measured
// clockwise from 12 o'clock in radians.
juce::Colour pixelOnRing (const juce::Image&, float angle, float radius);

::testing::AssertionResult coloursMatch (juce::Colour actual, juce::Colour expected, int tolerance = 2);

// A knob slider with its own look-and-feel, destroyed after the slider.
struct KnobUnderTest
{
    KnobUnderTest();
    ~KnobUnderTest();

    StrevikLookAndFeel lookAndFeel;
    wxmSlider slider;
};
} // namespace knobtest
