#pragma once

#include "editor/SkinImages.h"
#include "support/Inspection.h"
#include "support/ScratchFolder.h"
#include "support/ToolRun.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>

// One run of the built strevik-preview.
inline ToolRun runPreview (const juce::StringArray& arguments)
{
    return runTool (STREVIK_PREVIEW_PATH, arguments);
}

// Each test works in a fresh folder of its own, which also holds the home
// folder that the tool sees: the user's skin folder is the test's to fill.
class PreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (folder.isDirectory());
        setenv ("HOME", folder.getChildFile ("home").getFullPathName().toRawUTF8(), 1);
    }

    juce::String path (const juce::String& name) const  { return folder.getChildFile (name).getFullPathName(); }

    juce::File usersSkinFolder() const  { return skinFolderFor (juce::SystemStats::getOperatingSystemName()); }

    // The tool's picture for the arguments, kept for inspection under the name.
    juce::Image preview (const juce::String& name, juce::StringArray arguments)
    {
        arguments.add (path (name + ".png"));
        const auto run = runPreview (arguments);
        EXPECT_EQ (run.exitCode, 0) << run.output;

        const auto picture = juce::ImageFileFormat::loadFrom (folder.getChildFile (name + ".png"));
        saveForInspection (picture, "preview-" + name);
        return picture;
    }

    const juce::ScopedJuceInitialiser_GUI gui;
    const ScratchFolder scratch;
    const juce::File& folder = scratch.get();
};

// The pixels in which two pictures differ.
inline int countDifferingPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return -1;

    int differing = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return differing;
}
