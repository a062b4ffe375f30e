#include "editor/StrevikAudioProcessorEditor.h"
#include "support/Inspection.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <vector>

// Last: X11 defines names such as Bool that the headers above use.
#include "hosting/VirtualDisplay.h"
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace
{
const bool windowManagerAtomsCreated = prepareVirtualDisplayForWindows();

// The tip text is drawn in this font by JUCE's look-and-feel.
const juce::Font tooltipFont { 13.0f, juce::Font::bold };

// The real pointer of the virtual display, which JUCE follows as it follows a user's.
class Pointer
{
public:
    Pointer() : display (XOpenDisplay (nullptr)) {}
    ~Pointer() { XCloseDisplay (display); }

    Pointer (const Pointer&) = delete;
    Pointer& operator= (const Pointer&) = delete;

    // Glides to the point from a little to its left, as a hand moves a mouse,
    // letting the window see each step.
    void glideTo (juce::Point<int> onScreen)
    {
        for (int x = onScreen.x - 60; x <= onScreen.x; x += 3)
        {
            XTestFakeMotionEvent (display, -1, x, onScreen.y, CurrentTime);
            XFlush (display);
            runMessageLoopFor (5);
        }
    }

    // What the display shows in this area, for a person to look at.
    juce::Image screen (juce::Rectangle<int> area)
    {
        juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), true);
        auto* shot = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                                (unsigned) area.getWidth(), (unsigned) area.getHeight(), AllPlanes, ZPixmap);

        for (int y = 0; shot != nullptr && y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                image.setPixelAt (x, y, juce::Colour ((juce::uint32) XGetPixel (shot, x, y)).withAlpha (1.0f));

        if (shot != nullptr)
            XDestroyImage (shot);

        return image;
    }

private:
    Display* display;
};

std::vector<juce::TooltipWindow*> shownTooltips()
{
    std::vector<juce::TooltipWindow*> shown;
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* tooltip = dynamic_cast<juce::TooltipWindow*> (desktop.getComponent (i)))
            if (tooltip->isVisible())
                shown.push_back (tooltip);

    return shown;
}

// Long enough for a window to be mapped, and for the tooltip window's delay
// and its timer's next look, on a busy machine.
constexpr int windowWaitMs = 2000, tooltipWaitMs = 3000;

juce::TooltipWindow* waitForTooltip()
{
    for (int waited = 0; waited < tooltipWaitMs && shownTooltips().empty(); waited += 50)
        runMessageLoopFor (50);

    const auto shown = shownTooltips();
    return shown.empty() ? nullptr : shown.front();
}

// An editor in a window of its own on the desktop, as a host shows it.
struct EditorOnScreen
{
    explicit EditorOnScreen (juce::Point<int> topLeft)
    {
        editor->setTopLeftPosition (topLeft);
        editor->addToDesktop (0);
        editor->setVisible (true);

        // Active, as a host's window is while the user works in it: JUCE shows
        // tips only then. The window takes the focus once it is mapped.
        for (int waited = 0; waited < windowWaitMs && ! juce::Process::isForegroundProcess(); waited += 50)
        {
            editor->toFront (true);
            runMessageLoopFor (50);
        }
    }

    juce::ScopedJuceInitialiser_GUI gui;
    StrevikAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };
};

juce::Point<int> centreOnScreen (juce::Component& control)
{
    return control.getScreenBounds().getCentre();
}

// The editor's controls that carry a tip, in the order they were added.
std::vector<juce::Component*> controlsWithTips (juce::Component& editor)
{
    std::vector<juce::Component*> controls;

    for (auto* child : editor.getChildren())
        if (auto* client = dynamic_cast<juce::TooltipClient*> (child); client != nullptr && client->getTooltip().isNotEmpty())
            controls.push_back (child);

    return controls;
}

juce::String tipOf (juce::Component& control)
{
    return dynamic_cast<juce::TooltipClient&> (control).getTooltip();
}

class EditorTooltip : public ::testing::TestWithParam<int>
{
};
}

// The pointer rests on each control in turn: its tip shows in a window of its
// own, wide enough for the whole text on one line, wherever the editor's edge is.
TEST_P (EditorTooltip, ShowsTheWholeTipOfTheControlUnderThePointer)
{
    ASSERT_TRUE (windowManagerAtomsCreated) << "no X display";

    EditorOnScreen window ({ 300, 100 });
    ASSERT_TRUE (juce::Process::isForegroundProcess()) << "the window never took the focus";
    const auto controls = controlsWithTips (*window.editor);
    ASSERT_EQ (controls.size(), 5u) << "three knobs, the lamp's cover and the logo's link";
    auto& control = *controls.at ((size_t) GetParam());

    Pointer pointer;
    pointer.glideTo (centreOnScreen (control));
    auto* tooltip = waitForTooltip();
    ASSERT_NE (tooltip, nullptr) << "no tip for " << tipOf (control);

    const auto text = tipOf (control);
    const auto bounds = tooltip->getScreenBounds();
    EXPECT_EQ (tooltip->getParentComponent(), nullptr);
    EXPECT_EQ (tooltip->getTipFor (*juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse()), text);
    EXPECT_GE ((float) bounds.getWidth(), tooltipFont.getStringWidthFloat (text)) << text;
    EXPECT_LT ((float) bounds.getHeight(), 2.0f * tooltipFont.getHeight()) << text << " takes more than one line";
    EXPECT_TRUE (juce::Desktop::getInstance().getDisplays().getTotalBounds (true).contains (bounds));

    saveForInspection (pointer.screen (window.editor->getScreenBounds().getUnion (bounds).expanded (8)),
                       "tooltip-" + juce::String (GetParam()));
}

INSTANTIATE_TEST_SUITE_P (EachControl, EditorTooltip, ::testing::Range (0, 5));

// Another window of the same process, such as a host's own, keeps its tips to itself.
TEST (EditorTooltips, LeaveTheTipsOfOtherWindowsAlone)
{
    ASSERT_TRUE (windowManagerAtomsCreated) << "no X display";

    EditorOnScreen window ({ 300, 100 });
    juce::Label otherWindow ({}, "host");
    otherWindow.setTooltip ("A tip of the host's own.");
    otherWindow.setBounds (600, 100, 200, 100);
    otherWindow.addToDesktop (0);
    otherWindow.setVisible (true);

    Pointer pointer;
    pointer.glideTo (centreOnScreen (otherWindow));
    EXPECT_EQ (waitForTooltip(), nullptr);
}

// Two editors open at once, as with two instances of the plug-in: a tip shows once.
TEST (EditorTooltips, ShowOnceWithTwoEditorsOpen)
{
    ASSERT_TRUE (windowManagerAtomsCreated) << "no X display";

    EditorOnScreen first ({ 300, 100 }), second ({ 500, 100 });

    Pointer pointer;
    pointer.glideTo (centreOnScreen (*controlsWithTips (*second.editor).front()));
    ASSERT_NE (waitForTooltip(), nullptr);
    runMessageLoopFor (500);
    EXPECT_EQ (shownTooltips().size(), 1u);
}
