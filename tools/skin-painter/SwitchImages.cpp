#include "PaintKit.h"
#include "SkinImages.h"

using namespace PaintKit;

namespace
{
constexpr int imageSize = 41;
constexpr float bezelRadius = 19.0f;
constexpr float capRadius = 14.5f;

juce::Rectangle<float> disc (juce::Point<float> centre, float radius)
{
    return juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
}

void paintBezel (juce::Graphics& g, juce::Point<float> centre)
{
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillEllipse (disc (centre.translated (0.0f, 1.0f), bezelRadius + 0.8f));

    g.setGradientFill ({ juce::Colour (0xffe2e3e5), centre.x, centre.y - bezelRadius,
                         juce::Colour (0xff45484c), centre.x, centre.y + bezelRadius, false });
    g.fillEllipse (disc (centre, bezelRadius));

    g.setGradientFill ({ juce::Colour (0xff3c3f43), centre.x, centre.y - bezelRadius,
                         juce::Colour (0xffb9bbbf), centre.x, centre.y + bezelRadius, false });
    g.fillEllipse (disc (centre, bezelRadius - 1.8f));

    g.setColour (juce::Colour (0xff0d0e10));
    g.fillEllipse (disc (centre, capRadius + 1.4f));
}

void paintCap (juce::Graphics& g, juce::Point<float> centre, bool isOn, juce::Colour litColour)
{
    const auto cap = disc (centre, capRadius);

    if (isOn)
    {
        juce::ColourGradient glow (litColour.withAlpha (0.7f), centre, litColour.withAlpha (0.0f),
                                   centre.translated (capRadius + 2.2f, 0.0f), true);
        g.setGradientFill (glow);
        g.fillEllipse (disc (centre, capRadius + 2.2f));

        juce::ColourGradient body (litColour.interpolatedWith (juce::Colours::white, 0.6f), centre.translated (0.0f, -2.0f),
                                   litColour.darker (0.35f), centre.translated (capRadius, 0.0f), true);
        body.addColour (0.55, litColour);
        g.setGradientFill (body);
    }
    else
    {
        juce::ColourGradient body (juce::Colour (0xff8a8d92), centre.translated (-3.0f, -6.0f),
                                   juce::Colour (0xff3b3d41), centre.translated (capRadius, capRadius), true);
        g.setGradientFill (body);
    }

    g.fillEllipse (cap);

    g.setGradientFill ({ juce::Colours::white.withAlpha (isOn ? 0.45f : 0.35f), centre.x, cap.getY(),
                         juce::Colours::transparentWhite, centre.x, centre.y, false });
    g.fillEllipse (cap.reduced (2.5f, 1.5f).withTrimmedBottom (capRadius));

    g.setGradientFill ({ juce::Colours::white.withAlpha (0.35f), centre.x, cap.getY(),
                         juce::Colours::black.withAlpha (0.45f), centre.x, cap.getBottom(), false });
    g.drawEllipse (cap.reduced (0.5f), 1.0f);
}

void paintLabel (juce::Graphics& g, juce::Point<float> centre, const juce::String& label, bool isOn, juce::Colour litColour)
{
    const auto area = juce::Rectangle<float> (capRadius * 2.0f, 12.0f).withCentre (centre.translated (0.0f, 0.5f));
    const auto font = panelFont (9.5f, true);

    g.setFont (font);

    if (isOn)
    {
        g.setColour (juce::Colours::white.withAlpha (0.35f));
        g.drawText (label, area.translated (0.0f, 0.8f), juce::Justification::centred, false);
        g.setColour (litColour.darker (0.85f).withMultipliedSaturation (1.2f));
        g.drawText (label, area, juce::Justification::centred, false);
    }
    else
    {
        g.setColour (juce::Colours::white.withAlpha (0.25f));
        g.drawText (label, area.translated (0.0f, 0.8f), juce::Justification::centred, false);
        g.setColour (juce::Colour (0xff25272a));
        g.drawText (label, area, juce::Justification::centred, false);
    }
}
}

juce::Image paintSwitch (const juce::String& label, bool isOn, juce::Colour litColour, int pixelRatio)
{
    auto image = blankImage (juce::Image::ARGB, imageSize, imageSize, pixelRatio);
    juce::Graphics g (image);
    paintInEditorPixels (g, pixelRatio);
    const juce::Point<float> centre (imageSize * 0.5f, imageSize * 0.5f);

    paintBezel (g, centre);
    paintCap (g, centre, isOn, litColour);
    paintLabel (g, centre, label, isOn, litColour);
    return image;
}
