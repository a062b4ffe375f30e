#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdlib>

// Writes a rendered image as <name>.png into the folder named by the
// environment variable STREVIK_RENDER_DIR, for a person to look at.
inline void saveForInspection (const juce::Image& image, const juce::String& name)
{
    if (auto* folder = std::getenv ("STREVIK_RENDER_DIR"))
    {
        juce::FileOutputStream out (juce::File (folder).getChildFile (name + ".png"));
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (image, out);
    }
}
