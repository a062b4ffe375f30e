// Opens the VST 3 editor of Strevik.dll in a window, as a Windows host does.
#include "EditorChecks.h"
#include "Vst3Host.h"

#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/gui/iplugviewcontentscalesupport.h>

using namespace Steinberg;

// The host's side of the scale interface, which the SDK's own sources leave to the host.
namespace Steinberg
{
DEF_CLASS_IID (IPlugViewContentScaleSupport)
}

// The host sets the switches through the controller, as for a change made in
// its own controls.
TEST (Vst3Editor, OpensInAWindowPaintsRepaintsTheSwitchesTheHostSetsAndCloses)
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
    expectTheDxgiThisRunAsksFor();
    expectTheFaceplateShown (window);
    expectTheSwitchesToFollowTheHost (window, [&plugin] (int index, bool on)
    {
        plugin.controller().setParamNormalized ((Vst::ParamID) index, on ? 1.0 : 0.0);
    });

    EXPECT_EQ (view->removed(), kResultOk);
    window.pumpMessages (50);
    EXPECT_EQ (window.editor(), nullptr);
}

// A host on a screen of scale 2, as Windows hosts give it through the content
// scale: the window is twice the size, painted from the 2x images.
TEST (Vst3Editor, AtContentScale2OpensTwiceTheSizePaintedFromThe2xImages)
{
    Vst3Instance plugin;
    const auto view = owned (plugin.controller().createView (Vst::ViewType::kEditor));
    ASSERT_TRUE (view);

    FUnknownPtr<IPlugViewContentScaleSupport> scaling (view);
    ASSERT_TRUE (scaling);
    ASSERT_EQ (scaling->setContentScaleFactor (expected::doubleScale), kResultTrue);

    ViewRect size;
    ASSERT_EQ (view->getSize (&size), kResultTrue);
    EXPECT_EQ (size.getWidth(), (int) (expected::editorWidth * expected::doubleScale));
    EXPECT_EQ (size.getHeight(), (int) (expected::editorHeight * expected::doubleScale));

    // The host gives the view its size, as hosts do once it is attached; the
    // window's own scale (96 DPI under Wine) does not override the host's.
    EditorWindow window;
    ASSERT_EQ (view->attached (window.handle(), kPlatformTypeHWND), kResultOk);
    window.pumpMessages (600);
    ASSERT_EQ (view->getSize (&size), kResultTrue);
    EXPECT_EQ (size.getWidth(), (int) (expected::editorWidth * expected::doubleScale));
    ASSERT_EQ (view->onSize (&size), kResultTrue);
    window.pumpMessages (600);
    expectTheDxgiThisRunAsksFor();
    expectTheFaceplateShown (window, expected::doubleScale, expected::doubleScaleFaceplatePixels);

    EXPECT_EQ (view->removed(), kResultOk);
    window.pumpMessages (50);
}
