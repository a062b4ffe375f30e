#pragma once

#include <juce_graphics/juce_graphics.h>

// The materials and small parts that every skin image is made of.
namespace PaintKit
{
    namespace Palette
    {
        const juce::Colour panelTop       { 0xff3a3d42 };
        const juce::Colour panelBottom    { 0xff26282c };
        const juce::Colour wellFloor      { 0xff4a4e54 };
        const juce::Colour wellShadow     { 0xff101114 };
        const juce::Colour printing       { 0xffd8d6cf };
        const juce::Colour dimPrinting    { 0xff9a9892 };
        const juce::Colour accent         { 0xffe8942a };
        const juce::Colour pointer        { 0xfff4efe2 };
    }

    // The default sans-serif face, so the images come out the same wherever
    // that face is the same.
    juce::Font panelFont (float height, bool bold = false);

    // Light print on the dark panel with a one-pixel dark shadow below it.
    void drawPrintedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                          juce::Justification justification, const juce::Font& font, juce::Colour colour);

    // Letters spread apart by extraSpacing pixels, centred in area.
    void drawSpacedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                         const juce::Font& font, float extraSpacing, juce::Colour colour);

    // A dished area in the panel: a dark floor with shadow under its upper
    // rim and a light catch on its lower rim.
    void drawRecess (juce::Graphics& g, const juce::Path& shape, juce::Colour floor, float depth);

    void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle);

    // An image of width x height editor pixels at a pixel ratio, cleared.
    juce::Image blankImage (juce::Image::PixelFormat format, int width, int height, int pixelRatio);

    // From here on, g paints an image of that pixel ratio in editor pixels.
    void paintInEditorPixels (juce::Graphics& g, int pixelRatio);

    // Fine horizontal grain of brushed metal over the whole image, from a fixed
    // seed; its streaks are as long in editor pixels at every pixel ratio.
    void brushImage (juce::Image& image, juce::int64 seed, float strength, int pixelRatio);

    // A point at an angle measured clockwise from 12 o'clock.
    juce::Point<float> pointAt (juce::Point<float> centre, float radius, float angle);

    // The knob sweep: -144 degrees at the minimum to +144 degrees at the maximum.
    float sweepAngle (float proportion);
}
