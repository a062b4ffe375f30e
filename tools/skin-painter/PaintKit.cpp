/*
 * Holds the drawing helpers that the painters share: text, recesses, screws, image set-up, grain
 * and angles. Those that take a Graphics measure in whatever units it has, so callers scale it
 * first with paintInEditorPixels, using the ratio they gave blankImage. brushImage is the
 * exception: it works on raw pixels and so needs the ratio itself.
 */
#include "PaintKit.h"

namespace PaintKit
{
juce::Font panelFont (float height, bool bold)
{
    return { juce::Font::getDefaultSansSerifFontName(), height,
             bold ? juce::Font::bold : juce::Font::plain };
}

void drawPrintedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                      juce::Justification justification, const juce::Font& font, juce::Colour colour)
{
    g.setFont (font);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    // The false argument turns off the ellipsis, so text too long for its area is not shortened
    // with dots.
    g.drawText (text, area.translated (0.0f, 1.0f), justification, false);
    g.setColour (colour);
    g.drawText (text, area, justification, false);
}

void drawSpacedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                     const juce::Font& font, float extraSpacing, juce::Colour colour)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);

    // Each glyph moves by its own index times the spacing: with 2.2, the third letter moves 4.4
    // pixels.
    for (int i = 1; i < glyphs.getNumGlyphs(); ++i)
        glyphs.moveRangeOfGlyphs (i, 1, extraSpacing * (float) i, 0.0f);

    // Measured after spreading, so the added gaps count when the text is centred. A count of -1
    // means up to the last glyph.
    const auto bounds = glyphs.getBoundingBox (0, -1, true);
    const auto target = bounds.withCentre (area.getCentre());
    glyphs.moveRangeOfGlyphs (0, -1, target.getX() - bounds.getX(), target.getY() - bounds.getY());

    juce::Path outlines;
    glyphs.createPath (outlines);

    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillPath (outlines, juce::AffineTransform::translation (0.0f, 1.0f));
    g.setColour (colour);
    g.fillPath (outlines);
}

void drawRecess (juce::Graphics& g, const juce::Path& shape, juce::Colour floor, float depth)
{
    // This light stroke is drawn slightly low and before the floor, which covers its inner part
    // and leaves a bright line along the lower rim.
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    g.strokePath (shape, juce::PathStrokeType (1.0f), juce::AffineTransform::translation (0.0f, 0.8f));

    const auto bounds = shape.getBounds();
    g.setGradientFill ({ floor.darker (0.35f), bounds.getX(), bounds.getY(),
                         floor.brighter (0.08f), bounds.getX(), bounds.getBottom(), false });
    g.fillPath (shape);

    // Keeps the shadow strokes below from spilling onto the panel; the caller's clip returns when
    // this goes out of scope.
    juce::Graphics::ScopedSaveState clipped (g);
    g.reduceClipRegion (shape);

    for (int layer = 0; layer < 4; ++layer)
    {
        // For a depth of 2.2 the four strokes sit 0.55, 1.1, 1.65 and 2.2 pixels down. They
        // overlap into a soft shadow under the upper rim, while along the lower rim they slide
        // outwards and are clipped away.
        const auto offset = depth * (float) (layer + 1) / 4.0f;
        g.setColour (Palette::wellShadow.withAlpha (0.22f));
        g.strokePath (shape, juce::PathStrokeType (depth * 1.2f), juce::AffineTransform::translation (0.0f, offset));
    }
}

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle)
{
    const auto head = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);

    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillEllipse (head.expanded (1.0f).translated (0.0f, 0.8f));

    g.setGradientFill ({ juce::Colour (0xffd9dadc), head.getX(), head.getY(),
                         juce::Colour (0xff55585d), head.getRight(), head.getBottom(), false });
    g.fillEllipse (head);

    g.setGradientFill ({ juce::Colour (0xffa8aaae), centre.x, centre.y - radius * 0.3f,
                         juce::Colour (0xff6d7075), centre.x, centre.y + radius, true });
    g.fillEllipse (head.reduced (radius * 0.22f));

    // Taken from the origin, the point serves as an offset. Adding and subtracting it gives a slot
    // through the centre of the screw.
    const auto along = pointAt ({}, radius * 0.78f, slotAngle);
    juce::Line<float> slot (centre - along, centre + along);
    g.setColour (juce::Colour (0xff2a2b2e));
    g.drawLine (slot, radius * 0.34f);
    g.setColour (juce::Colours::white.withAlpha (0.25f));
    g.drawLine (slot.getStart().x, slot.getStart().y + radius * 0.22f,
                slot.getEnd().x, slot.getEnd().y + radius * 0.22f, 0.6f);
}

juce::Image blankImage (juce::Image::PixelFormat format, int width, int height, int pixelRatio)
{
    // The final true clears the pixels: transparent for ARGB, black for RGB.
    return { format, width * pixelRatio, height * pixelRatio, true };
}

void paintInEditorPixels (juce::Graphics& g, int pixelRatio)
{
    // The scale is added to any transform already there, so call this once for each Graphics; a
    // second call would scale again.
    g.addTransform (juce::AffineTransform::scale ((float) pixelRatio));
}

void brushImage (juce::Image& image, juce::int64 seed, float strength, int pixelRatio)
{
    // Each pixel keeps this much of the streak of the one to its left; over
    // one editor pixel that is 0.93 at every ratio, with the same spread.
    const auto keep = std::pow (0.93f, 1.0f / (float) pixelRatio);
    // Lowers the noise added per pixel as keep rises. At ratio 1 the factor is 1; at ratio 2 keep
    // is about 0.964 and the factor about 0.51.
    const auto spread = (1.0f - keep) / (1.0f - 0.93f);

    // The pattern depends on the order of the random calls as well as on the seed: one call more
    // or fewer changes all the grain after it.
    juce::Random random (seed);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < pixels.height; ++y)
    {
        // Starts afresh on each row, so streaks run along a row and never carry over to the next.
        auto streak = random.nextFloat() - 0.5f;

        for (int x = 0; x < pixels.width; ++x)
        {
            streak = streak * keep + (random.nextFloat() - 0.5f) * 0.07f * 4.0f * spread;
            // The slow streak and a fresh speck for this pixel are added equally to red, green and
            // blue, which changes lightness without tinting. Sums outside 0 to 1 are clamped by
            // fromFloatRGBA.
            const auto grain = (streak + (random.nextFloat() - 0.5f) * 0.35f) * strength;
            const auto colour = pixels.getPixelColour (x, y);
            pixels.setPixelColour (x, y, juce::Colour::fromFloatRGBA (colour.getFloatRed() + grain,
                                                                      colour.getFloatGreen() + grain,
                                                                      colour.getFloatBlue() + grain,
                                                                      colour.getFloatAlpha()));
        }
    }
}

juce::Point<float> pointAt (juce::Point<float> centre, float radius, float angle)
{
    return centre.getPointOnCircumference (radius, angle);
}

float sweepAngle (float proportion)
{
    const auto limit = juce::degreesToRadians (144.0f);
    // Gives radians: 0 maps to -144 degrees, 0.5 to 0 and 1 to +144. Proportions outside 0 to 1
    // are not limited.
    return -limit + proportion * 2.0f * limit;
}
}
