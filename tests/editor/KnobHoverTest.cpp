#include "KnobTestSupport.h"

#include "support/VirtualDisplay.h"

using namespace knobtest;

namespace
{
const bool windowManagerAtomsCreated = prepareVirtualDisplayForWindows();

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
