#include "editor/StrevikAudioProcessorEditor.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
// Every repaint inside a component reaches its parent's cached image, if it
// has one, before any window would hear of it. This one only writes down where.
class RepaintRecorder final : public juce::CachedComponentImage
{
public:
    explicit RepaintRecorder (juce::RectangleList<int>& areasToRecordInto) : areas (areasToRecordInto) {}

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override                            { areas.add ({ 0, 0, 1 << 16, 1 << 16 }); return false; }
    bool invalidate (const juce::Rectangle<int>& area) override { areas.add (area); return false; }
    void releaseResources() override {}

private:
    juce::RectangleList<int>& areas;
};

struct EditorIdle : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    StrevikAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };
    juce::RectangleList<int> repainted;
    juce::Component window;

    EditorIdle()
    {
        window.setBounds (editor->getLocalBounds());
        window.addAndMakeVisible (*editor);
        window.setVisible (true);
        window.setCachedComponentImage (new RepaintRecorder (repainted));
    }

    // One pass of the editor's timer while audio runs: the audio thread flags
    // an update after every sample pair and publishes its clip amount.
    void tickWithAudioRunning (float clipAmount)
    {
        processor.clipAmount = clipAmount;
        processor.uiNeedsUpdate = true;
        dynamic_cast<juce::Timer&> (*editor).timerCallback();
        dispatchPendingMessages();
    }

    // Opening the editor draws it once; what counts is what comes after.
    void settleAndForgetRepaints (float clipAmount)
    {
        tickWithAudioRunning (clipAmount);
        repainted.clear();
    }

    juce::Rectangle<int> childBounds (int index) { return editor->getChildComponent (index)->getBounds(); }
};

constexpr int lampChild = 3, cutChild = 6, preGainChild = 0;
constexpr int ticksOfTwoSeconds = 400;
} // namespace

TEST_F (EditorIdle, SilentAudioRepaintsNothing)
{
    settleAndForgetRepaints (0.0f);

    for (int i = 0; i < ticksOfTwoSeconds; ++i)
        tickWithAudioRunning (0.0f);

    EXPECT_TRUE (repainted.isEmpty()) << repainted.getBounds().toString();
}

// At a host's scale of 2 the panel draws from other images, but the timer's
// work is the same: still nothing to repaint.
TEST_F (EditorIdle, SilentAudioRepaintsNothingAtAHostsScaleOf2)
{
    editor->setScaleFactor (2.0f);
    window.setBounds (window.getLocalArea (editor.get(), editor->getLocalBounds()));
    settleAndForgetRepaints (0.0f);

    for (int i = 0; i < ticksOfTwoSeconds; ++i)
        tickWithAudioRunning (0.0f);

    EXPECT_TRUE (repainted.isEmpty()) << repainted.getBounds().toString();
}

TEST_F (EditorIdle, SteadyClippingWithSetParametersRepaintsNothing)
{
    processor.setParameter (preGainParam, 12.0f);
    processor.setParameter (ceilingParam, -6.0f);
    processor.setParameter (autoGainParam, 0.0f);
    processor.setParameter (cutParam, 1.0f);
    settleAndForgetRepaints (0.371f);

    // A level that moves by less than the lamp can show is steady to the eye.
    for (int i = 0; i < ticksOfTwoSeconds; ++i)
        tickWithAudioRunning (i % 2 == 0 ? 0.373f : 0.371f);

    EXPECT_TRUE (repainted.isEmpty()) << repainted.getBounds().toString();
}

TEST_F (EditorIdle, AChangeRepaintsTheControlThatShowsIt)
{
    struct Case
    {
        const char* change;
        std::function<void (StrevikAudioProcessor&)> apply;
        float clipAmount;
        int repaintedChild, untouchedChild;
    };
    const Case cases[] = {
        { "clip amount", [] (auto&) {}, 0.5f, lampChild, preGainChild },
        { "Pre Gain", [] (auto& p) { p.setParameter (preGainParam, 3.0f); }, 0.0f, preGainChild, lampChild },
        { "Cut", [] (auto& p) { p.setParameter (cutParam, 1.0f); }, 0.0f, cutChild, lampChild },
    };

    for (const auto& c : cases)
    {
        settleAndForgetRepaints (0.0f);
        c.apply (processor);
        tickWithAudioRunning (c.clipAmount);

        EXPECT_TRUE (repainted.containsRectangle (childBounds (c.repaintedChild))) << c.change;
        EXPECT_FALSE (repainted.intersects (childBounds (c.untouchedChild))) << c.change;

        processor.setParameter (preGainParam, 0.0f);
        processor.setParameter (cutParam, 0.0f);
    }
}
