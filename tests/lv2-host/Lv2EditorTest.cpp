#include "Lv2Host.h"
#include "Lv2Window.h"
#include "processor/parameters/Parameters.h"
#include "support/WindowPictureInspection.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace
{
constexpr int editorWidth = 150, editorHeight = 525;

class Lv2Editor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.show (editorWidth, editorHeight);
        editor.runFor (300ms);
    }

    // A block processed, as hosts keep doing while a window is open, then the editor's events.
    void processAndRun()
    {
        plugin.processSilence (64);
        editor.runFor (200ms);
    }

    std::vector<std::uint32_t> picture() const  { return window.picture (editorWidth, editorHeight); }

    HostWindow window;
    Lv2World world;
    Lv2Instance plugin { world };
    Lv2Window editor { window, world, plugin };
};
}

TEST_F (Lv2Editor, OpensAtItsFixedSize)
{
    EXPECT_EQ (editor.width, editorWidth);
    EXPECT_EQ (editor.height, editorHeight);
}

// A control the host moves reaches the processor with the next block, and
// the editor shows the new value; nothing else changes on the screen.
TEST_F (Lv2Editor, ShowsAControlTheHostMoved)
{
    processAndRun();
    const auto before = picture();
    processAndRun();
    ASSERT_EQ (picture(), before) << "the editor changes by itself";

    plugin.control (parameterTable[ceilingParam].id) = -12.0f;
    processAndRun();
    const auto after = picture();
    saveWindowPictureForInspection (after, editorWidth, editorHeight, "lv2-editor-ceiling-minus-12");

    EXPECT_NE (after, before);
}

// As in the other formats, a knob turned in the editor tells the host that
// the plug-in's state changed, so it marks the project as changed; it moves
// none of the host's controls.
TEST_F (Lv2Editor, AKnobTurnedByTheUserMarksTheStateChanged)
{
    processAndRun();
    const auto stateBefore = plugin.storedProperties();
    const auto changesBefore = plugin.stateChangesReported();

    // The Pre Gain knob's centre, dragged upwards.
    window.dragPointer (84, 100, 60, [this] (auto duration) { editor.runFor (duration); });
    processAndRun();

    EXPECT_NE (plugin.storedProperties(), stateBefore) << "the drag did not reach the knob";
    EXPECT_GT (plugin.stateChangesReported(), changesBefore);
    EXPECT_EQ (editor.portWrites, 0);
    EXPECT_EQ (plugin.control (parameterTable[preGainParam].id), parameterTable[preGainParam].defaultValue);
}
