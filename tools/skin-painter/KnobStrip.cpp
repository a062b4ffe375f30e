/*
 * Draws a rotary knob as a strip of square frames, one for each step of its sweep. paintKnobStrip
 * turns the frame number into an angle, then stacks shadow, skirt, cap and pointer around one
 * centre, each covering part of the last. Only the skirt's ridges and the pointer receive the
 * angle. The gradients are fixed to the frame, so the light stays still while the knob turns.
 */
#include "Filmstrip.h"
#include "PaintKit.h"
#include "SkinImages.h"

using namespace PaintKit;

namespace
{
// The shadow reaches 2 + 28.5 = 30.5 pixels below the centre, inside the half frame of 35. A much
// larger skirt would be cut off by the clip of paintFilmstrip.
constexpr int frameSize = 70;
constexpr float skirtRadius = 25.5f;
constexpr float capRadius = 20.0f;
constexpr int knurlCount = 36;

juce::Rectangle<float> disc (juce::Point<float> centre, float radius)
{
    return juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
}

void paintShadow (juce::Graphics& g, juce::Point<float> centre)
{
    const auto shadowCentre = centre.translated (0.0f, 2.0f);
    juce::ColourGradient shadow (juce::Colours::black.withAlpha (0.6f), shadowCentre,
                                 juce::Colours::transparentBlack, shadowCentre.translated (skirtRadius + 3.0f, 0.0f), true);
    // Keeps the shadow strong out to 0.82 x 28.5, about 23 pixels, so most of the fade falls
    // around the skirt's edge, where it can be seen.
    shadow.addColour (0.82, juce::Colours::black.withAlpha (0.45f));
    g.setGradientFill (shadow);
    g.fillEllipse (disc (shadowCentre, skirtRadius + 3.0f));
}

// The grip turns with the knob; the light on it stays where it is.
void paintSkirt (juce::Graphics& g, juce::Point<float> centre, float angle)
{
    g.setGradientFill ({ juce::Colour (0xff464a50), centre.x, centre.y - skirtRadius,
                         juce::Colour (0xff131416), centre.x, centre.y + skirtRadius, false });
    g.fillEllipse (disc (centre, skirtRadius));

    for (int i = 0; i < knurlCount; ++i)
    {
        // The ridges are 10 degrees apart and start from the knob's own angle, which is what makes
        // the grip turn.
        const auto ridgeAngle = angle + juce::MathConstants<float>::twoPi * (float) i / (float) knurlCount;
        // Runs from 1 for a ridge about 34 degrees left of 12 o'clock to 0 for the one opposite.
        // As it uses the ridge's final angle, the bright side stays at the upper left in every
        // frame.
        const auto facing = 0.5f + 0.5f * std::cos (ridgeAngle + 0.6f);
        juce::Line<float> ridge (pointAt (centre, capRadius + 1.0f, ridgeAngle),
                                 pointAt (centre, skirtRadius - 0.6f, ridgeAngle));
        g.setColour (juce::Colours::white.withAlpha (0.05f + 0.22f * facing));
        g.drawLine (ridge, 1.1f);
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        // A dark groove beside each ridge, 0.045 radians further clockwise, which is about one
        // pixel at this radius.
        g.drawLine (juce::Line<float> (pointAt (centre, capRadius + 1.0f, ridgeAngle + 0.045f),
                                       pointAt (centre, skirtRadius - 0.6f, ridgeAngle + 0.045f)), 0.9f);
    }

    g.setGradientFill ({ juce::Colours::white.withAlpha (0.35f), centre.x, centre.y - skirtRadius,
                         juce::Colours::black.withAlpha (0.5f), centre.x, centre.y + skirtRadius, false });
    g.drawEllipse (disc (centre, skirtRadius - 0.5f), 1.0f);
}

void paintCap (juce::Graphics& g, juce::Point<float> centre)
{
    const auto cap = disc (centre, capRadius);

    // A dark collar slightly wider than the cap separates it from the skirt, and must lie beneath
    // the cap.
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillEllipse (cap.expanded (1.2f).translated (0.0f, 0.6f));

    // The radial light starts up and to the left of the centre and reaches its darkest tone at the
    // lower right, about 35 pixels away.
    juce::ColourGradient body (juce::Colour (0xff5c6067), centre.translated (-5.0f, -9.0f),
                               juce::Colour (0xff17181b), centre.translated (capRadius * 0.9f, capRadius * 0.9f), true);
    body.addColour (0.45, juce::Colour (0xff33363b));
    g.setGradientFill (body);
    g.fillEllipse (cap);

    // Turned-metal rings on the face of the cap.
    for (float r = 2.5f; r < capRadius - 1.5f; r += 1.5f)
    {
        // Radii run from 2.5 to 17.5. Those beyond half the cap's radius, from 11.5 on, are drawn
        // a little stronger.
        g.setColour (juce::Colours::white.withAlpha (r > capRadius * 0.5f ? 0.035f : 0.02f));
        g.drawEllipse (disc (centre, r), 0.5f);
    }

    // The sheen is fully transparent 2 pixels below the centre, while its ellipse ends at 4 below,
    // so the lower edge does not show.
    juce::ColourGradient sheen (juce::Colours::white.withAlpha (0.16f), centre.x, cap.getY(),
                                juce::Colours::transparentWhite, centre.x, centre.y + 2.0f, false);
    g.setGradientFill (sheen);
    g.fillEllipse (cap.reduced (2.0f).withTrimmedBottom (capRadius * 0.7f));

    g.setGradientFill ({ juce::Colours::white.withAlpha (0.4f), centre.x, cap.getY(),
                         juce::Colours::black.withAlpha (0.4f), centre.x, cap.getBottom(), false });
    g.drawEllipse (cap.reduced (0.5f), 1.0f);
}

void paintPointer (juce::Graphics& g, juce::Point<float> centre, float angle)
{
    // The mark runs from radius 7.5 to 17.5; its round ends add 1.3, which still leaves it inside
    // the cap.
    const juce::Line<float> mark (pointAt (centre, 7.5f, angle), pointAt (centre, capRadius - 2.5f, angle));

    juce::Path centreLine;
    centreLine.startNewSubPath (mark.getStart());
    centreLine.lineTo (mark.getEnd());
    // The stroke is turned into an outline once, so that the shadow and the mark fill the same
    // shape.
    juce::Path rounded;
    juce::PathStrokeType (2.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (rounded, centreLine);

    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillPath (rounded, juce::AffineTransform::translation (0.0f, 0.8f));
    g.setColour (Palette::pointer);
    g.fillPath (rounded);
}
}

juce::Image paintKnobStrip (int pixelRatio)
{
    return paintFilmstrip (frameSize, frameSize, filmstripFrames, pixelRatio, [] (juce::Graphics& g, int frame)
    {
        const juce::Point<float> centre (frameSize * 0.5f, frameSize * 0.5f);
        // Dividing by the last frame's index makes the first frame point to -144 degrees and the
        // last to +144.
        const auto angle = sweepAngle ((float) frame / (float) (filmstripFrames - 1));

        paintShadow (g, centre);
        paintSkirt (g, centre, angle);
        paintCap (g, centre);
        paintPointer (g, centre, angle);
    });
}
