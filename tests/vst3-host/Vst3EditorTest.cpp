#include "RecordingComponentHandler.h"
#include "Vst3Host.h"
#include "Vst3Window.h"

#include <pluginterfaces/gui/iplugview.h>

#include <gtest/gtest.h>

using namespace Steinberg;
using namespace std::chrono_literals;

namespace
{
class Vst3Editor : public ::testing::Test
{
protected:
    Vst3Window window;
    Vst3Instance plugin;
};
}

TEST_F (Vst3Editor, ViewHasTheEditorsFixedSize)
{
    const auto view = owned (plugin.controller().createView (Vst::ViewType::kEditor));
    ASSERT_TRUE (view);

    ViewRect size;
    ASSERT_EQ (view->getSize (&size), kResultTrue);
    EXPECT_EQ (size.getWidth(), 150);
    EXPECT_EQ (size.getHeight(), 525);
}

// A knob turned in the editor reaches the host as a change of the plug-in's
// state, which marks the project as changed, never as a parameter edit.
TEST_F (Vst3Editor, AKnobTurnedByTheUserMarksTheProjectChanged)
{
    RecordingComponentHandler host;
    plugin.controller().setComponentHandler (&host);
    const auto stateBefore = plugin.state();

    window.open (plugin.controller());
    window.runFor (200ms);

    // The Pre Gain knob's centre, dragged upwards.
    window.dragPointer (84, 100, 60);
    window.runFor (300ms);
    window.close();

    EXPECT_NE (plugin.state(), stateBefore) << "the drag did not reach the knob";
    EXPECT_GE (host.dirtyMarks, 1);
    EXPECT_EQ (host.edits, 0);
    EXPECT_EQ (host.gestures, 0);

    plugin.controller().setComponentHandler (nullptr);
}
