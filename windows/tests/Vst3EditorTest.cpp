// Opens the VST 3 editor of Strevik.dll in a window, as a Windows host does.
#include "EditorChecks.h"
#include "Vst3Host.h"

#include <pluginterfaces/gui/iplugview.h>

using namespace Steinberg;

TEST (Vst3Editor, OpensInAWindowPaintsTheFaceplateAndCloses)
{
    Vst3Instance plugin;
    const auto view = owned (plugin.controller().createView (Vst::ViewType::kEditor));
    ASSERT_TRUE (view);
    ASSERT_EQ (view->isPlatformTypeSupported (kPlatformTypeHWND), kResultTrue);

    ViewRect size;
    ASSERT_EQ (view->getSize (&size), kResultTrue);
    EXPECT_EQ (size.getWidth(), expected::editorWidth);
    EXPECT_EQ (size.getHeight(), expected::editorHeight);

    EditorWindow window;
    ASSERT_EQ (view->attached (window.handle(), kPlatformTypeHWND), kResultOk);
    window.pumpMessages (300);
    expectTheFaceplateShown (window);

    EXPECT_EQ (view->removed(), kResultOk);
    window.pumpMessages (50);
    EXPECT_EQ (window.editor(), nullptr);
}
