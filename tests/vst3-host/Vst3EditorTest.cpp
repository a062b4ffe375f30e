#include "Vst3Host.h"
#include "Vst3Window.h"

#include <pluginterfaces/gui/iplugview.h>

#include <gtest/gtest.h>

using namespace Steinberg;
using namespace std::chrono_literals;

namespace
{
// What the plug-in tells its host through the component handler.
class RecordingComponentHandler final : public Vst::IComponentHandler,
                                        public Vst::IComponentHandler2
{
public:
    int edits = 0, gestures = 0, dirtyMarks = 0;

    tresult PLUGIN_API beginEdit (Vst::ParamID) override                   { ++gestures; return kResultOk; }
    tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override { ++edits; return kResultOk; }
    tresult PLUGIN_API endEdit (Vst::ParamID) override                     { ++gestures; return kResultOk; }
    tresult PLUGIN_API restartComponent (int32) override                   { return kResultOk; }

    tresult PLUGIN_API setDirty (TBool state) override
    {
        if (state)
            ++dirtyMarks;

        return kResultOk;
    }

    tresult PLUGIN_API requestOpenEditor (FIDString) override { return kNotImplemented; }
    tresult PLUGIN_API startGroupEdit() override              { return kNotImplemented; }
    tresult PLUGIN_API finishGroupEdit() override             { return kNotImplemented; }

    tresult PLUGIN_API queryInterface (const TUID interfaceId, void** object) override
    {
        if (FUnknownPrivate::iidEqual (interfaceId, Vst::IComponentHandler2::iid))
        {
            *object = static_cast<Vst::IComponentHandler2*> (this);
            return kResultOk;
        }

        if (FUnknownPrivate::iidEqual (interfaceId, Vst::IComponentHandler::iid)
            || FUnknownPrivate::iidEqual (interfaceId, FUnknown::iid))
        {
            *object = static_cast<Vst::IComponentHandler*> (this);
            return kResultOk;
        }

        *object = nullptr;
        return kNoInterface;
    }

    uint32 PLUGIN_API addRef() override  { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
};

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
