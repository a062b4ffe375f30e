#include "editor/StrevikAudioProcessorEditor.h"
#include "support/MessageLoop.h"
#include "support/SavedStateBlock.h"
#include "support/ParameterValues.h"

#include <gtest/gtest.h>

// Last: X11's macros clash with names in the headers above.
#include "hosting/VirtualDisplay.h"

namespace
{
const bool windowManagerAtomsCreated = prepareVirtualDisplayForWindows();

// The item of a menu, or of one of its submenus, reached through these texts.
const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, std::initializer_list<const char*> path)
{
    // Walks down one menu level per text. The result points into the menu passed in, so it is
    // valid only as long as that menu; an empty path gives null.
    const auto* level = &menu;
    const juce::PopupMenu::Item* found = nullptr;

    for (const auto* text : path)
    {
        // The previous item had no submenu, yet the path goes on.
        if (level == nullptr)
            return nullptr;

        found = nullptr;

        for (juce::PopupMenu::MenuItemIterator items (*level); items.next();)
            if (items.getItem().text == text)
                found = &items.getItem();

        if (found == nullptr)
            return nullptr;

        // Null for a plain item, which is fine if its text was the last in the path.
        level = found->subMenu.get();
    }

    return found;
}

juce::StringArray entriesOf (const juce::PopupMenu& menu)
{
    juce::StringArray texts;

    // Lists this level only; submenus are read by passing them in themselves.
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        texts.add (items.getItem().isSeparator ? "-" : items.getItem().text);

    return texts;
}

juce::StringArray tickedEntriesOf (const juce::PopupMenu& menu)
{
    juce::StringArray texts;

    // The second argument makes the iterator enter submenus too, so one list holds the ticks of
    // the whole menu, in menu order.
    for (juce::PopupMenu::MenuItemIterator items (menu, true); items.next();)
        if (items.getItem().isTicked)
            texts.add (items.getItem().text);

    return texts;
}

// Counts only the notifications that flag a change outside the parameters, as a changed setting
// is; other changes leave the count alone.
struct HostDisplayUpdates final : juce::AudioProcessorListener
{
    int stateChanges = 0;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.nonParameterStateChanged)
            ++stateChanges;
    }
};

// The member order matters: JUCE is initialised before the processor and editor exist, and on
// destruction the editor goes first, then the processor it belongs to, then JUCE.
struct PanelContextMenu : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    StrevikAudioProcessor processor;
    std::unique_ptr<StrevikAudioProcessorEditor> editor { dynamic_cast<StrevikAudioProcessorEditor*> (processor.createEditor()) };

    // Runs the timer's work by hand, so the tests need not wait for the timer.
    void tick() { editor->timerCallback(); }
};
}

TEST_F (PanelContextMenu, OffersEverySettingWithTheCurrentChoicesTicked)
{
    const auto menu = editor->createPanelMenu();
    EXPECT_EQ (entriesOf (menu), juce::StringArray ({ "Oversampling", "When rendering", "Hold ceiling after oversampling",
                                                      "-", "Size" }));
    EXPECT_EQ (entriesOf (*findItem (menu, { "Oversampling" })->subMenu),
               juce::StringArray ({ "Off", "2x", "4x", "8x", "16x" }));
    EXPECT_EQ (entriesOf (*findItem (menu, { "When rendering" })->subMenu),
               juce::StringArray ({ "Same as playback", "1x", "2x", "4x", "8x", "16x", "32x" }));
    EXPECT_EQ (entriesOf (*findItem (menu, { "Hold ceiling after oversampling" })->subMenu),
               juce::StringArray ({ "Off", "Sample peak", "True peak" }));
    EXPECT_EQ (entriesOf (*findItem (menu, { "Size" })->subMenu),
               juce::StringArray ({ "100 %", "125 %", "150 %", "200 %", "300 %" }));
    EXPECT_EQ (tickedEntriesOf (menu), juce::StringArray ({ "Off", "Same as playback", "Sample peak", "100 %" }));

    processor.setSetting (oversamplingSetting, 4);
    processor.setSetting (holdCeilingSetting, 2);
    EXPECT_EQ (tickedEntriesOf (editor->createPanelMenu()), juce::StringArray ({ "4x", "Same as playback", "True peak", "100 %" }));
}

// A choice sets the processor's setting and, at the next tick, tells the host
// that the plug-in's state changed, so it marks its project as changed.
TEST_F (PanelContextMenu, AChoiceSetsTheSettingAndMarksTheProjectChanged)
{
    HostDisplayUpdates host;
    processor.addListener (&host);
    tick();
    const auto changesBefore = host.stateChanges;

    findItem (editor->createPanelMenu(), { "Oversampling", "8x" })->action();
    EXPECT_EQ (processor.getSetting (oversamplingSetting), 8);

    findItem (editor->createPanelMenu(), { "When rendering", "32x" })->action();
    EXPECT_EQ (processor.getSetting (renderOversamplingSetting), 32);

    findItem (editor->createPanelMenu(), { "Hold ceiling after oversampling", "True peak" })->action();
    EXPECT_EQ (processor.getSetting (holdCeilingSetting), 2);
    findItem (editor->createPanelMenu(), { "Hold ceiling after oversampling", "Off" })->action();
    EXPECT_EQ (processor.getSetting (holdCeilingSetting), 0);

    tick();
    EXPECT_EQ (host.stateChanges, changesBefore + 1);
    processor.removeListener (&host);
}

// An item chosen after its editor closed changes nothing.
TEST_F (PanelContextMenu, AChoiceOutlivingTheEditorIsIgnored)
{
    // The menu is kept past its editor, as an open menu could be; its action must then neither
    // touch the deleted editor nor change the setting, which stays at 1, shown as Off.
    const auto menu = editor->createPanelMenu();
    editor.reset();
    findItem (menu, { "Oversampling", "2x" })->action();
    EXPECT_EQ (processor.getSetting (oversamplingSetting), 1);
}

// A right-click anywhere on the panel opens the menu, and acts on no control:
// no knob turns, no switch flips, the link opens nothing.
TEST_F (PanelContextMenu, ARightClickAnywhereOpensItAndMovesNothing)
{
    ASSERT_TRUE (windowManagerAtomsCreated) << "no X display";
    editor->addToDesktop (0);
    editor->setVisible (true);
    auto* window = editor->getPeer();
    ASSERT_NE (window, nullptr);

    // Taken once before all clicks, so a change made at one point also fails the checks at the
    // later ones.
    const auto valuesBefore = ParameterValues::of (processor);
    const auto rightButton = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    auto time = juce::Time::currentTimeMillis();

    std::vector<juce::Point<float>> points { { 10.0f, 10.0f } }; // the bare faceplate

    // Takes the centre of each visible child, so controls added to the editor later are covered
    // without a change here.
    for (auto* child : editor->getChildren())
        if (child->isVisible())
            points.push_back (child->getBounds().getCentre().toFloat());

    points.push_back ({ 84.0f, 158.0f }); // the Pre Gain knob's text box

    // Each event is 300 ms after the one before, so the presses at two successive points are 900
    // ms apart. Messages are dispatched after each event to let the editor react before the next.
    const auto send = [&] (juce::Point<float> point, juce::ModifierKeys buttons)
    {
        window->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, point, buttons,
                                  juce::MouseInputSource::defaultPressure,
                                  juce::MouseInputSource::defaultOrientation, time += 300);
        dispatchPendingMessages();
    };

    for (const auto point : points)
    {
        // Pressed, dragged upwards as a knob turns, released.
        send (point, rightButton);
        send (point.translated (0.0f, -30.0f), rightButton);
        // Empty modifiers mean that no button is down, which is the release.
        send (point.translated (0.0f, -30.0f), {});

        // Returns true only if a menu was open, so this is the check as well as the clean-up that
        // frees the panel for the next point.
        EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "no menu at " << point.toString();
        dispatchPendingMessages();
        EXPECT_EQ (ParameterValues::of (processor), valuesBefore) << "after a right-click at " << point.toString();
    }

    editor->removeFromDesktop();
}

// The panel keeps its own 150 x 525 pixels and is scaled as a whole; a new
// editor of another instance opens at the size last chosen, and ticks it,
// without taking it into that instance's state.
TEST_F (PanelContextMenu, ASizeScalesThePanelAndANewEditorOpensAtTheLastOneChosen)
{
    findItem (editor->createPanelMenu(), { "Size", "150 %" })->action();

    EXPECT_EQ (processor.getSetting (editorSizeSetting), 150);
    // The local bounds stay unscaled; the size is applied through the transform alone.
    EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (150, 525));
    EXPECT_EQ (editor->getTransform(), juce::AffineTransform::scale (1.5f));

    // The two scales multiply: 2 from the host times 1.5 from the menu gives 3.
    editor->setScaleFactor (2.0f);
    EXPECT_EQ (editor->getTransform(), juce::AffineTransform::scale (3.0f)) << "the host's scale times the user's size";

    StrevikAudioProcessor another;
    const std::unique_ptr<StrevikAudioProcessorEditor> anotherEditor {
        dynamic_cast<StrevikAudioProcessorEditor*> (another.createEditor()) };
    // Only the user's 1.5 carries over; the host's factor of 2 was given to the first editor
    // alone.
    EXPECT_EQ (anotherEditor->getTransform(), juce::AffineTransform::scale (1.5f));
    EXPECT_TRUE (tickedEntriesOf (anotherEditor->createPanelMenu()).contains ("150 %"));
    // The tick for 150 % therefore does not come from this instance's own setting, which is still
    // 100.
    EXPECT_EQ (another.getSetting (editorSizeSetting), 100);
}

namespace
{
std::unique_ptr<StrevikAudioProcessorEditor> editorOf (StrevikAudioProcessor& processor)
{
    return std::unique_ptr<StrevikAudioProcessorEditor> (dynamic_cast<StrevikAudioProcessorEditor*> (processor.createEditor()));
}

juce::MemoryBlock stateOf (StrevikAudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}

void restore (StrevikAudioProcessor& processor, const std::string& xml)
{
    const auto block = savedStateBlock (xml);
    processor.setStateInformation (block.data(), (int) block.size());
}
}

// 100 % chosen in an instance is that instance's size from then on, though
// its state, like any at the default, leaves it out: its editors open at it
// and tick it whatever other instances choose since.
TEST_F (PanelContextMenu, AnInstanceKeepsTheDefaultSizeChosenInIt)
{
    findItem (editor->createPanelMenu(), { "Size", "150 %" })->action();

    StrevikAudioProcessor another;
    auto anotherEditor = editorOf (another);
    EXPECT_EQ (anotherEditor->getTransform(), juce::AffineTransform::scale (1.5f)) << "a new editor follows the last choice";
    findItem (anotherEditor->createPanelMenu(), { "Size", "100 %" })->action();
    anotherEditor.reset();

    const auto stateBytes = stateOf (another);
    EXPECT_EQ (std::string ((const char*) stateBytes.getData(), stateBytes.getSize()), savedStateBlock (defaultStateXml));

    findItem (editor->createPanelMenu(), { "Size", "200 %" })->action();
    anotherEditor = editorOf (another);
    EXPECT_EQ (anotherEditor->getTransform(), juce::AffineTransform());
    EXPECT_EQ (tickedEntriesOf (*findItem (anotherEditor->createPanelMenu(), { "Size" })->subMenu), juce::StringArray ({ "100 %" }));
}

// A state restored while the editor is open brings its size with it, as a
// choice in the menu does; a state without one then brings back 100 %. An
// instance without a size of its own keeps its editor as it is.
TEST_F (PanelContextMenu, ARestoredSizeAppliesToTheOpenEditor)
{
    StrevikAudioProcessor following;
    const auto followingEditor = editorOf (following);
    const auto transformBefore = followingEditor->getTransform();

    restore (processor, "<Root><EditorSize>200</EditorSize></Root>");
    tick();
    EXPECT_EQ (editor->getTransform(), juce::AffineTransform::scale (2.0f));
    EXPECT_EQ (tickedEntriesOf (*findItem (editor->createPanelMenu(), { "Size" })->subMenu), juce::StringArray ({ "200 %" }));

    restore (processor, defaultStateXml);
    tick();
    EXPECT_EQ (editor->getTransform(), juce::AffineTransform());

    findItem (editor->createPanelMenu(), { "Size", "300 %" })->action();
    following.uiNeedsUpdate = true;
    followingEditor->timerCallback();
    EXPECT_EQ (followingEditor->getTransform(), transformBefore);
}
