#include "editor/SkinImages.h"
#include "editor/StrevikAudioProcessorEditor.h"
#include "support/Inspection.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
enum ChildOrder { preGainChild, ceilingChild, postGainChild, lampChild, coverChild, agcChild, cutChild, linkChild };

struct EditorWindow : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    StrevikAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };

    // The editor dresses itself at the message loop's first turn, as no host gave it a scale.
    EditorWindow() { dispatchPendingMessages(); }

    juce::Component& child (int index) { return *editor->getChildComponent (index); }
    wxmSlider& slider (int index)      { return dynamic_cast<wxmSlider&> (child (index)); }
    juce::Button& button (int index)   { return dynamic_cast<juce::Button&> (child (index)); }

    juce::String textBox (int index)
    {
        for (auto* c : slider (index).getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (c))
                return label->getText();

        return "<no text box>";
    }

    void tick() { dynamic_cast<juce::Timer&> (*editor).timerCallback(); }
};
}

// The eight controls; the tooltip window lies on the desktop, not in the editor.
TEST_F (EditorWindow, IsTheFixedSizeWithEightChildrenInPlace)
{
    EXPECT_EQ (editor->getWidth(), 150);
    EXPECT_EQ (editor->getHeight(), 525);
    ASSERT_EQ (editor->getNumChildComponents(), 8);

    const juce::Rectangle<int> expected[] = { { 40, 50, 89, 116 }, { 20, 172, 89, 116 }, { 40, 294, 89, 116 },
                                              { 116, 210, 25, 25 }, { 114, 208, 29, 29 }, { 7, 426, 41, 41 },
                                              { 102, 426, 41, 41 }, { 22, 27, 23, 26 } };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (child (i).getBounds(), expected[i]) << "child " << i;
}

TEST_F (EditorWindow, ShowsTheDefaultsOfAFreshProcessor)
{
    EXPECT_EQ (textBox (preGainChild), "0.00");
    EXPECT_EQ (textBox (ceilingChild), "0.00");
    EXPECT_EQ (textBox (postGainChild), "-0.01");
    EXPECT_TRUE (button (agcChild).getToggleState());
    EXPECT_FALSE (button (cutChild).getToggleState());
    EXPECT_EQ (slider (lampChild).getValue(), 0.0);
}

TEST_F (EditorWindow, KnobsCarryTheirRangesDefaultsAndStrips)
{
    struct Expected { int child; double minimum, maximum; float defaultValue; bool arc; const char* tooltip; };
    const Expected table[] = {
        { preGainChild, -24, 24, 0.0f, true, "Boost or lower input signal." },
        { ceilingChild, -24, 0, 0.0f, true, "Lower brickwall ceiling on signal." },
        { postGainChild, -24, 24, -0.01f, true, "Make-up gain compensation." },
        { lampChild, 0, 1, 0.0f, false, "" },
    };

    for (const auto& row : table)
    {
        auto& knob = slider (row.child);
        EXPECT_EQ (knob.getMinimum(), row.minimum);
        EXPECT_EQ (knob.getMaximum(), row.maximum);
        EXPECT_EQ (knob.getInterval(), 0.01);
        EXPECT_EQ (knob.defaultValue, row.defaultValue);
        EXPECT_EQ (knob.showValueArc, row.arc);
        EXPECT_EQ (knob.numFrames, 241);
        EXPECT_TRUE (knob.getFilmstrip().isValid());
        EXPECT_EQ (knob.getTooltip(), row.tooltip);
        EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    }

    EXPECT_EQ (dynamic_cast<juce::Label&> (child (coverChild)).getTooltip(), "Indicates clipping activity.");
    EXPECT_EQ (dynamic_cast<juce::HyperlinkButton&> (child (linkChild)).getURL().toString (false),
               juce::String (STREVIK_PRODUCT_PAGE));
}

TEST_F (EditorWindow, FollowsHostAutomationWithinOneTick)
{
    processor.setParameter (preGainParam, 12.0f);
    tick();
    EXPECT_EQ (textBox (preGainChild), "12.00");

    processor.setParameter (preGainParam, 30.0f);
    tick();
    EXPECT_EQ (textBox (preGainChild), "24.00");
    EXPECT_EQ (processor.getParameter (preGainParam), 30.0f);

    processor.setParameter (autoGainParam, 0.5f);
    tick();
    EXPECT_FALSE (button (agcChild).getToggleState());
    EXPECT_FALSE (processor.uiNeedsUpdate);
}

TEST_F (EditorWindow, ANaNFromTheHostShowsAtTheKnobsMinimum)
{
    processor.setParameter (ceilingParam, std::numeric_limits<float>::quiet_NaN());
    tick();
    EXPECT_EQ (slider (ceilingChild).getValue(), -24.0);
}

TEST_F (EditorWindow, LampFollowsTheClipIndicatorOnEveryTick)
{
    const std::pair<float, double> cases[] = { { 0.3f, 0.3 }, { 0.004f, 0.0 }, { 2.0f, 1.0 }, { 0.0f, 0.0 } };

    for (auto [clipAmount, shown] : cases)
    {
        processor.clipAmount = clipAmount;
        processor.uiNeedsUpdate = false;
        tick();
        EXPECT_DOUBLE_EQ (slider (lampChild).getValue(), shown) << clipAmount;
    }
}

TEST_F (EditorWindow, UserChangesReachTheProcessorInTheirOwnUnits)
{
    slider (ceilingChild).setValue (-6.0, juce::sendNotificationSync);
    EXPECT_EQ (processor.getParameter (ceilingParam), -6.0f);

    button (cutChild).triggerClick();
    dispatchPendingMessages();
    EXPECT_EQ (processor.getParameter (cutParam), 1.0f);

    button (agcChild).triggerClick();
    dispatchPendingMessages();
    EXPECT_EQ (processor.getParameter (autoGainParam), 0.0f);
}

TEST_F (EditorWindow, TypedValuesAreSnappedAndClampedByTheKnob)
{
    auto& ceiling = slider (ceilingChild);
    ceiling.setValue (ceiling.getValueFromText ("30"), juce::sendNotificationSync);
    EXPECT_EQ (processor.getParameter (ceilingParam), 0.0f);

    auto& preGain = slider (preGainChild);
    preGain.setValue (preGain.getValueFromText ("-3.456"), juce::sendNotificationSync);
    EXPECT_EQ (processor.getParameter (preGainParam), -3.46f);
}

TEST_F (EditorWindow, DoubleClickDeliversTheDefaultEvenWhileTheTimerRuns)
{
    auto& postGain = slider (postGainChild);
    postGain.setValue (6.0, juce::sendNotificationSync);
    ASSERT_EQ (processor.getParameter (postGainParam), 6.0f);

    postGain.resetToDefault();
    processor.uiNeedsUpdate = true; // the audio thread sets it for every sample pair
    tick();
    dispatchPendingMessages();

    EXPECT_EQ (processor.getParameter (postGainParam), -0.01f);
}

TEST_F (EditorWindow, TheLinkChangesNoParameter)
{
    processor.uiNeedsUpdate = false;
    dynamic_cast<juce::Button::Listener&> (*editor).buttonClicked (&button (linkChild));
    EXPECT_FALSE (processor.uiNeedsUpdate);
}

TEST_F (EditorWindow, PaintsTheCompiledInFaceplateUnderItsControls)
{
    const auto window = editor->createComponentSnapshot (editor->getLocalBounds());
    saveForInspection (window, "editor");

    const auto faceplate = loadSkinImages (juce::File()).faceplate.image;
    ASSERT_EQ (faceplate.getBounds(), editor->getLocalBounds());

    for (auto [x, y] : { std::pair { 5, 5 }, std::pair { 75, 470 }, std::pair { 145, 300 } })
        EXPECT_EQ (window.getPixelAt (x, y), faceplate.getPixelAt (x, y)) << x << ", " << y;
}
