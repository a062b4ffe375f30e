#include "KnobTestSupport.h"

#include <X11/Xlib.h>

using namespace knobtest;

namespace
{
// A virtual display without a window manager has never heard of the window
// manager's protocol atoms, which JUCE looks up without creating when it
// opens a window. Creating them before JUCE starts lets its window open; the
// connection stays open so the display does not reset and forget them.
const bool windowManagerAtomsCreated = []
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
                        "_NET_WM_PING", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
        XInternAtom (display, name, False);

    XSync (display, False);
    return true;
}();

// The pointer can only be over a component that sits in a window, so this
// test puts the knob on the desktop and moves the pointer into it there.
TEST (KnobHover, ValueArcBrightensUnderThePointerOnlyWhileEnabled)
{
    ASSERT_TRUE (windowManagerAtomsCreated) << "no X display";

    KnobUnderTest knob;
    configureAsKnob (knob.slider, -24.0, 24.0);
    knob.slider.setValue (0.0, juce::dontSendNotification);
    knob.slider.addToDesktop (0);

    auto* window = knob.slider.getPeer();
    ASSERT_NE (window, nullptr);
    window->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { 44.0f, 50.0f }, {},
                              juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                              juce::Time::currentTimeMillis());
    ASSERT_TRUE (knob.slider.isMouseOverOrDragging());

    EXPECT_TRUE (coloursMatch (pixelOnRing (render (knob.slider), leftOfTop, midRing), hotValueColour));
    EXPECT_TRUE (coloursMatch (pixelOnRing (render (knob.slider), rightOfTop, midRing), trackColour));

    knob.slider.setEnabled (false);
    EXPECT_TRUE (coloursMatch (pixelOnRing (render (knob.slider), leftOfTop, midRing), trackColour));

    knob.slider.removeFromDesktop();
}
} // namespace
