#include "support/MessageLoop.h"
#include "ResidentMemory.h"
#include "processor/StrevikAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include "hosting/VirtualDisplay.h"

#include <cstdlib>

namespace
{
const bool windowManagerAtomsCreated = prepareVirtualDisplayForWindows();

int editorCycles()
{
    const auto* text = std::getenv ("STREVIK_EDITOR_CYCLES");
    return text != nullptr ? std::atoi (text) : 200;
}

// What a host does when the user opens the plug-in window and closes it
// again: the editor goes into a window of its own, is painted there, its timer
// runs for a few ticks while audio changes the clip indicator, and it is
// destroyed. Answers whether the editor had its window.
bool openPaintAndClose (StrevikAudioProcessor& processor, int cycle)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);

    auto* window = editor->getPeer();

    if (window == nullptr)
        return false;

    processor.setParameter (2, -(float) (cycle % 24));
    processor.clipAmount = (float) (cycle % 10) * 0.1f;
    editor->repaint();
    window->performAnyPendingRepaintsNow();
    runMessageLoopFor (12);

    editor->removeFromDesktop();
    return true;
}

class EditorLifecycle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (windowManagerAtomsCreated) << "no X display";
    }

    juce::ScopedJuceInitialiser_GUI gui;
    StrevikAudioProcessor processor;
};
}

TEST_F (EditorLifecycle, OpensPaintsAndClosesInAWindowAgainAndAgain)
{
    for (int cycle = 0; cycle < editorCycles(); ++cycle)
        ASSERT_TRUE (openPaintAndClose (processor, cycle)) << "cycle " << cycle;

    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);
}

// Images decoded for the first editor stay in the framework's image cache and
// fonts in its glyph caches; past a warm-up, further cycles must not grow.
TEST_F (EditorLifecycle, ResidentMemoryStaysFlatAcrossCycles)
{
    if (STREVIK_SANITIZED)
        GTEST_SKIP() << "the sanitizer's allocator holds on to freed memory";

    for (int cycle = 0; cycle < 20; ++cycle)
        openPaintAndClose (processor, cycle);

    const auto warm = residentBytes();

    for (int cycle = 0; cycle < editorCycles(); ++cycle)
        openPaintAndClose (processor, cycle);

    EXPECT_LT (residentBytes() - warm, 2L << 20) << "resident memory grew from " << warm << " bytes";
}
