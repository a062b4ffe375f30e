/*
 * Draws an indicator lamp as a strip in which the frame number sets the colour of the light. Frame
 * 0 is the unlit lens; for the others paintLampStrip gets a colour from lightColour, paints a glow
 * in it and puts the lens on top.
 */
#include "Filmstrip.h"
#include "SkinImages.h"

namespace
{
constexpr int frameSize = 25;
constexpr float lensRadius = 8.5f;

// Green when barely lit, yellow at the middle frame, orange at three
// quarters, red at the last frame.
juce::Colour lightColour (float proportion)
{
    // Neighbouring ranges share their end hues, so the colour never jumps. A proportion of 0.25 is
    // halfway through the first range and gives hue 0.2425.
    const auto hue = proportion < 0.5f  ? juce::jmap (proportion, 0.0f, 0.5f, 0.33f, 0.155f)
                   : proportion < 0.75f ? juce::jmap (proportion, 0.5f, 0.75f, 0.155f, 0.075f)
                                        : juce::jmap (proportion, 0.75f, 1.0f, 0.075f, 0.0f);
    return juce::Colour::fromHSV (hue, 0.95f, 1.0f, 1.0f);
}

juce::Rectangle<float> disc (juce::Point<float> centre, float radius)
{
    return juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
}

void paintGlow (juce::Graphics& g, juce::Point<float> centre, juce::Colour light)
{
    // Both ends use the same colour and only the alpha falls, so the glow keeps its hue as it
    // fades to the frame's edge.
    juce::ColourGradient glow (light.withAlpha (0.55f), centre, light.withAlpha (0.0f),
                               centre.translated (frameSize * 0.5f, 0.0f), true);
    // This stop lies at the lens edge, 8.5 / 12.5 = 0.68, so the halo that stays visible fades
    // from 0.4 to nothing over the outer 4 pixels.
    glow.addColour (lensRadius / (frameSize * 0.5f), light.withAlpha (0.4f));
    g.setGradientFill (glow);
    g.fillEllipse (disc (centre, frameSize * 0.5f));
}

void paintLens (juce::Graphics& g, juce::Point<float> centre, juce::Colour core, juce::Colour rim)
{
    const auto lens = disc (centre, lensRadius);
    juce::ColourGradient body (core, centre.translated (0.0f, 1.0f), rim, centre.translated (lensRadius, 0.0f), true);
    g.setGradientFill (body);
    g.fillEllipse (lens);

    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.drawEllipse (lens.reduced (0.4f), 0.8f);

    const auto highlight = juce::Rectangle<float> (lensRadius * 1.1f, lensRadius * 0.7f)
                               .withCentre (centre.translated (-1.5f, -lensRadius * 0.5f));
    // The highlight fades out towards its lower edge, so it blends into the lens.
    g.setGradientFill ({ juce::Colours::white.withAlpha (0.55f), highlight.getCentreX(), highlight.getY(),
                         juce::Colours::white.withAlpha (0.0f), highlight.getCentreX(), highlight.getBottom(), false });
    g.fillEllipse (highlight);
}
}

juce::Image paintLampStrip (int pixelRatio)
{
    return paintFilmstrip (frameSize, frameSize, filmstripFrames, pixelRatio, [] (juce::Graphics& g, int frame)
    {
        const juce::Point<float> centre (frameSize * 0.5f, frameSize * 0.5f);

        // An unlit lamp has no glow, so the area around its lens stays transparent.
        if (frame == 0)
        {
            paintLens (g, centre, juce::Colour (0xff3a302c), juce::Colour (0xff141111));
            return;
        }

        // Frame 0 is already used up, so the lowest proportion here is one step above zero.
        const auto light = lightColour ((float) frame / (float) (filmstripFrames - 1));
        paintGlow (g, centre, light);
        paintLens (g, centre, light.interpolatedWith (juce::Colours::white, 0.35f), light.darker (0.6f));
    });
}
