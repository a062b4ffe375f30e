/*
 * Checks that a knob returns to its default value on a double-click with different buttons and
 * keys, or on a direct call. Each KnobReset test runs once per Reset entry: SetUp moves the knob
 * away from its default and attaches a listener, reset() applies the trigger, and
 * dispatchPendingMessages delivers the notification that the reset only posts.
 */
#include "KnobTestSupport.h"
#include "support/MessageLoop.h"

#include <functional>

using namespace knobtest;

namespace
{

struct RecordingListener : juce::Slider::Listener
{
    void sliderValueChanged (juce::Slider* s) override { values.push_back (s->getValue()); }
    // Start and end share one counter because the tests expect neither.
    void sliderDragStarted (juce::Slider*) override    { ++dragCalls; }
    void sliderDragEnded (juce::Slider*) override      { ++dragCalls; }

    std::vector<double> values;
    int dragCalls = 0;
};

// Builds a left, right or modified double-click at a point inside the knob area: 2 is the click
// count, and false says the mouse was not dragged.
juce::MouseEvent doubleClickOn (wxmSlider& slider, juce::ModifierKeys modifiers)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> where (44.0f, 50.0f);

    return { juce::Desktop::getInstance().getMainMouseSource(), where, modifiers,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &slider, &slider, now, where, now, 2, false };
}

struct Reset
{
    const char* name;
    std::function<void (wxmSlider&)> apply;
};

std::ostream& operator<< (std::ostream& os, const Reset& r) { return os << r.name; }

class KnobReset : public ::testing::TestWithParam<Reset>, protected KnobUnderTest
{
protected:
    void SetUp() override
    {
        // The Post Gain knob.
        configureAsKnob (slider, -24.0, 24.0);
        slider.defaultValue = -0.01f;
        // Starts away from the default, so that a reset has a change to report.
        slider.setValue (6.0, juce::dontSendNotification);
        slider.addListener (&listener);
    }

    // The listener is a member of the derived class and is destroyed before the slider in the
    // base, so it must be detached first.
    void TearDown() override { slider.removeListener (&listener); }

    void reset() { GetParam().apply (slider); }

    RecordingListener listener;
};

// The value changes at once but the listener hears of it only after the messages are dispatched.
// It gets one call and no drag start or end.
TEST_P (KnobReset, SnapsTheDefaultAndNotifiesOnALaterTurnOfTheMessageLoop)
{
    reset();

    EXPECT_NEAR (slider.getValue(), -0.01, 1e-9);
    EXPECT_TRUE (listener.values.empty());

    dispatchPendingMessages();

    ASSERT_EQ (listener.values.size(), 1u);
    EXPECT_EQ (listener.values.front(), slider.getValue());
    EXPECT_EQ ((float) listener.values.front(), -0.01f);
    EXPECT_EQ (listener.dragCalls, 0);
}

TEST_P (KnobReset, DoesNothingWhenTheSnappedDefaultIsAlreadyShown)
{
    // Replaces the 6.0 from SetUp with the value that -0.01f snaps to, so the reset changes
    // nothing and posts nothing.
    slider.setValue (-0.01, juce::dontSendNotification);

    reset();
    dispatchPendingMessages();

    EXPECT_TRUE (listener.values.empty());
}

TEST_P (KnobReset, WorksOnADisabledKnob)
{
    slider.setEnabled (false);

    reset();
    dispatchPendingMessages();

    EXPECT_NEAR (slider.getValue(), -0.01, 1e-9);
    EXPECT_EQ (listener.values.size(), 1u);
}

TEST_P (KnobReset, IgnoresTheSliderOwnDoubleClickReturnValue)
{
    // JUCE's own double-click handling would go to 12 here.
    slider.setDoubleClickReturnValue (true, 12.0);

    reset();

    EXPECT_NEAR (slider.getValue(), -0.01, 1e-9);
}

// The handlers are called directly, without a window or mouse source delivering the event.
INSTANTIATE_TEST_SUITE_P (Triggers, KnobReset, ::testing::Values (
    Reset { "LeftDoubleClick", [] (wxmSlider& s) { s.mouseDoubleClick (doubleClickOn (s, juce::ModifierKeys::leftButtonModifier)); } },
    Reset { "RightDoubleClick", [] (wxmSlider& s) { s.mouseDoubleClick (doubleClickOn (s, juce::ModifierKeys::rightButtonModifier)); } },
    Reset { "MiddleDoubleClickWithKeys", [] (wxmSlider& s) { s.mouseDoubleClick (doubleClickOn (s, juce::ModifierKeys (juce::ModifierKeys::middleButtonModifier | juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier))); } },
    Reset { "ResetToDefault", [] (wxmSlider& s) { s.resetToDefault(); } }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });
} // namespace
