#pragma once

#include "support/ScratchFolder.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

// One run of the built strevik-render.
inline ToolRun runRenderTool (const juce::StringArray& arguments)
{
    return runTool (STREVIK_RENDER_PATH, arguments);
}

// A fresh folder for each test, removed afterwards.
class RenderToolTest : public testing::Test
{
protected:
    void SetUp() override  { ASSERT_TRUE (folder.isDirectory()); }

    juce::String path (const juce::String& name) const { return folder.getChildFile (name).getFullPathName(); }

    const ScratchFolder scratch;
    const juce::File& folder = scratch.get();
};
