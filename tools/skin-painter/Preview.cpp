/*
 * Assembles the painted images into one picture of the whole panel. composePreview lays down the
 * faceplate, then the knobs with their value rings and text boxes, the lamp, the switches and the
 * version text. Rings, boxes and version are drawn here because the skin holds no images of them.
 * Images are placed without scaling, so the skin must be painted at ratio 1.
 */
#include "Preview.h"
#include "editor/PanelLayout.h"
#include "SkinImages.h"

#include <StrevikVersion.h>

namespace
{
juce::Image frameOf (const juce::Image& strip, int frame)
{
    // Relies on the strip holding exactly filmstripFrames frames of equal height, frame 0 at the
    // top.
    const auto frameHeight = strip.getHeight() / filmstripFrames;
    return strip.getClippedImage ({ 0, frame * frameHeight, strip.getWidth(), frameHeight });
}

void paintValueRing (juce::Graphics& g, juce::Rectangle<int> knob)
{
    const auto area = PanelLayout::knobArea (knob).toFloat();
    const auto radius = PanelLayout::valueRingOuterRadius;
    const auto ring = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (area.getCentre());
    // The angles match the knob's sweep: 1.2 pi is 216 degrees, the same direction as -144, and
    // 2.8 pi is the same as +144. The middle is 2 pi, straight up.
    const auto start = juce::MathConstants<float>::pi * 1.2f;
    const auto end = juce::MathConstants<float>::pi * 2.8f;
    const auto middle = (start + end) * 0.5f;

    juce::Path track, value;
    // The track takes the right half and the value the left, as for a knob at mid-travel. The arcs
    // are hollow up to 0.65 of the outer radius.
    track.addPieSegment (ring, end, middle, 0.65f);
    value.addPieSegment (ring, start, middle, 0.65f);
    g.setColour (juce::Colour (0x38000000));
    g.fillPath (track);
    g.setColour (juce::Colour (0x59ffffff));
    g.fillPath (value);
}

void paintTextBox (juce::Graphics& g, juce::Rectangle<int> knob, const juce::String& text)
{
    const auto box = PanelLayout::textBox (knob);
    g.setColour (juce::Colour (0xbb222222));
    g.fillRect (box);
    g.setColour (juce::Colour (0xff555555));
    g.drawRect (box);
    g.setColour (juce::Colour (0xbbffffff));
    g.setFont (15.0f);
    g.drawText (text, box, juce::Justification::centred, false);
}
}

juce::Image composePreview (const PaintedSkin& skin)
{
    juce::Image preview (juce::Image::RGB, PanelLayout::width, PanelLayout::height, true);
    juce::Graphics g (preview);
    g.drawImageAt (skin.faceplate, 0, 0);

    // The middle frame agrees with the half-filled rings; with an odd frame count its pointer is
    // straight up.
    const auto centreFrame = frameOf (skin.knob, filmstripFrames / 2);
    for (const auto& knob : { PanelLayout::preGainKnob, PanelLayout::ceilingKnob, PanelLayout::postGainKnob })
    {
        // The ring goes beneath the knob, whose frame is transparent around the edge.
        paintValueRing (g, knob);
        g.drawImageAt (centreFrame, PanelLayout::knobFrame (knob).getX(), PanelLayout::knobFrame (knob).getY());
        paintTextBox (g, knob, "0.00");
    }

    g.drawImageAt (frameOf (skin.lamp, filmstripFrames / 2), PanelLayout::clipLed.getX(), PanelLayout::clipLed.getY());
    g.drawImageAt (skin.agcOn, PanelLayout::agcSwitch.getX(), PanelLayout::agcSwitch.getY());
    g.drawImageAt (skin.cutOff, PanelLayout::cutSwitch.getX(), PanelLayout::cutSwitch.getY());

    g.setFont (12.0f);
    const auto version = juce::String ("v") + StrevikVersion::text;
    // A faint dark copy one pixel down and to the right makes the version text look pressed into
    // the panel.
    g.setColour (juce::Colours::black.withAlpha (0.15f));
    g.drawText (version, PanelLayout::versionText.translated (1, 1), juce::Justification::horizontallyCentred, true);
    g.setColour (juce::Colours::white.withAlpha (0.2f));
    g.drawText (version, PanelLayout::versionText, juce::Justification::horizontallyCentred, true);
    return preview;
}
