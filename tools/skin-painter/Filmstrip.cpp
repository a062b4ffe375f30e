/*
 * Draws each frame as if it stood alone, by moving the origin down one frame height at a time and
 * clipping to that frame's cell.
 */
#include "Filmstrip.h"
#include "PaintKit.h"

juce::Image paintFilmstrip (int frameWidth, int frameHeight, int numFrames, int pixelRatio,
                            const std::function<void (juce::Graphics&, int frame)>& paintFrame)
{
    auto strip = PaintKit::blankImage (juce::Image::ARGB, frameWidth, frameHeight * numFrames, pixelRatio);
    juce::Graphics g (strip);
    PaintKit::paintInEditorPixels (g, pixelRatio);

    for (int frame = 0; frame < numFrames; ++frame)
    {
        // Restores clip and origin after each frame; otherwise the offsets would add up.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (0, frame * frameHeight, frameWidth, frameHeight);
        g.setOrigin (0, frame * frameHeight);
        paintFrame (g, frame);
    }

    return strip;
}
