/*
 * Paints a wxmSlider in two layers: a value ring at the bottom, if the knob asks for one, then a
 * single filmstrip frame centred over it. The strip, frame count and pixel ratio are read from the
 * slider at each paint, so a new strip needs only a repaint.
 */
#include "StrevikLookAndFeel.h"

#include "wxmSlider.h"

namespace
{
constexpr float ringInnerProportion = 0.65f;

void fillRingSegment (juce::Graphics& g, juce::Rectangle<float> ringBox, float fromAngle, float toAngle)
{
    juce::Path segment;
    segment.addPieSegment (ringBox, fromAngle, toAngle, ringInnerProportion);
    g.fillPath (segment);
}

int frameIndexForValue (const juce::Slider& slider, int numFrames)
{
    const auto minimum = slider.getMinimum();
    const auto proportion = (slider.getValue() - minimum) / (slider.getMaximum() - minimum);
    return (int) (proportion * (numFrames - 1));
}
} // namespace

void StrevikLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                           float sliderPosProportional, float rotaryStartAngle,
                                           float rotaryEndAngle, juce::Slider& slider)
{
    auto* knob = dynamic_cast<wxmSlider*> (&slider);

    if (knob == nullptr)
    {
        // Plain sliders carry no filmstrip, so they keep the stock drawing.
        LookAndFeel_V3::drawRotarySlider (g, x, y, width, height, sliderPosProportional,
                                          rotaryStartAngle, rotaryEndAngle, slider);
        return;
    }

    const auto radius = (float) (juce::jmin (width / 2, height / 2) - 1);
    const auto centreX = (float) x + (float) width * 0.5f;
    const auto centreY = (float) y + (float) height * 0.5f;
    const juce::Rectangle<float> ringBox (centreX - radius, centreY - radius, radius * 2.0f, radius * 2.0f);
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);

    const auto hot = knob->isMouseOverOrDragging() && knob->isEnabled();

    // A range ending at 0 dB, such as the ceiling's, measures its value back from the end.
    const auto anchoredAtEnd = knob->getMaximum() == 0.0 && knob->getMinimum() < 0.0;

    if (knob->showValueArc)
    {
        // On a linear range of -20 to 0, a value of -5 puts angle three quarters round: the strong
        // segment fills the last quarter, the faint one the rest.
        const auto anchorAngle = anchoredAtEnd ? rotaryEndAngle : rotaryStartAngle;
        const auto farAngle = anchoredAtEnd ? rotaryStartAngle : rotaryEndAngle;

        g.setColour (knob->findColour (juce::Slider::rotarySliderOutlineColourId).withAlpha (0.22f));
        fillRingSegment (g, ringBox, farAngle, angle);

        // A disabled knob keeps the faint outline colour for both segments.
        if (knob->isEnabled())
            g.setColour (knob->findColour (juce::Slider::rotarySliderFillColourId).withAlpha (hot ? 0.85f : 0.35f));

        fillRingSegment (g, ringBox, anchorAngle, angle);
    }

    // Images are drawn at the current opacity, so without this the ring's alpha would make the
    // frame translucent.
    g.setOpacity (1.0f);

    // A frame sits where a 1x frame of its size in the control's pixels sits,
    // so a strip of the screen's pixel ratio meets the screen pixel for pixel.
    const auto strip = knob->getFilmstrip();
    const auto ratio = knob->filmstripPixelRatio;
    const auto frameWidth = strip.getWidth();
    const auto frameHeight = strip.getHeight() / knob->numFrames;
    const auto frameIndex = frameIndexForValue (*knob, knob->numFrames);
    // At ratio 2, a 200-pixel frame in a 150-wide control takes 100 and starts at 25.
    const auto frameX = (width - frameWidth / ratio) / 2;
    const auto frameY = (height - frameHeight / ratio) / 2;

    g.drawImageTransformed (strip.getClippedImage ({ 0, frameIndex * frameHeight, frameWidth, frameHeight }),
                            juce::AffineTransform::scale (1.0f / (float) ratio)
                                .translated ((float) frameX, (float) frameY));
}
