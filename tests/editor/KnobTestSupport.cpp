/*
 * Sets up sliders with fixed sizes and ranges, makes strips whose frames can be told apart by
 * colour, and renders components into images for reading single pixels. Tests usually configure a
 * slider, assign a strip, set a value, render, and then compare colours.
 */
#include "KnobTestSupport.h"

#include <cmath>

namespace knobtest
{
void configureAsKnob (wxmSlider& slider, double minimum, double maximum)
{
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0x22000000));
    slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (0x22ffffff));
    slider.setRange (minimum, maximum, 0.01);
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 42, 16);
    slider.numFrames = filmstripFrames;
    slider.setBounds (0, 0, knobWidth, knobHeight);
}

void configureAsLamp (wxmSlider& slider)
{
    slider.showValueArc = false;
    slider.setRange (0.0, 1.0, 0.01);
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    // With no text box the 44 x 14 takes no room, and the lamp keeps its full 25 x 25.
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 44, 14);
    slider.numFrames = filmstripFrames;
    slider.setBounds (0, 0, lampSize, lampSize);
}

// The index is the red channel, so it is unique only up to 255; the 241 frames fit.
juce::Colour frameColour (int index)
{
    return juce::Colour ((juce::uint8) index, (juce::uint8) 0x80, (juce::uint8) 0x40);
}

// Frames are stacked downwards from row 0 with the leftover rows last: 241 frames of 29 rows plus
// 11 give a height of 7000.
juce::Image makeIndexedStrip (int width, int frameHeight, int numFrames, int leftoverRows)
{
    juce::Image strip (juce::Image::ARGB, width, frameHeight * numFrames + leftoverRows, true);
    juce::Graphics g (strip);

    for (int i = 0; i < numFrames; ++i)
    {
        g.setColour (frameColour (i));
        g.fillRect (0, i * frameHeight, width, frameHeight);
    }

    g.setColour (leftoverColour);
    g.fillRect (0, numFrames * frameHeight, width, leftoverRows);
    return strip;
}

juce::Image render (juce::Component& component)
{
    // Cleared to transparent, so an alpha of 0 means that nothing was drawn there.
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

juce::Colour pixelOnRing (const juce::Image& image, float angle, float radius)
{
    // Sine goes with x and the cosine is subtracted because y grows downwards. At 2.4 pi and
    // radius 40 this gives (82.5, 37.6), so pixel (82, 37).
    const auto x = ringCentreX + radius * std::sin (angle);
    const auto y = ringCentreY - radius * std::cos (angle);
    return image.getPixelAt ((int) std::floor (x), (int) std::floor (y));
}

::testing::AssertionResult coloursMatch (juce::Colour actual, juce::Colour expected, int tolerance)
{
    const auto near = [tolerance] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= tolerance; };

    // Where full transparency is expected, only alpha counts, as an invisible pixel's colour means
    // nothing.
    if (near (actual.getAlpha(), expected.getAlpha())
        && (expected.getAlpha() == 0
            || (near (actual.getRed(), expected.getRed())
                && near (actual.getGreen(), expected.getGreen())
                && near (actual.getBlue(), expected.getBlue()))))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "colour 0x" << actual.toString() << ", expected 0x" << expected.toString();
}

KnobUnderTest::KnobUnderTest()
{
    slider.setLookAndFeel (&lookAndFeel);
    slider.setVisible (true);
}

KnobUnderTest::~KnobUnderTest()
{
    slider.setLookAndFeel (nullptr);
}
} // namespace knobtest
