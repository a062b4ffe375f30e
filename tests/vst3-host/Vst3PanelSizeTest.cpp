#include "ScreenPicture.h"
#include "Vst3StateBytes.h"
#include "support/SavedStateBlock.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

using namespace Steinberg;
using namespace std::chrono_literals;

namespace
{
bool stateHoldsSize (const std::vector<char>& state, int size)
{
    return std::string (state.begin(), state.end()).find ("<EditorSize>" + std::to_string (size) + "</EditorSize>")
           != std::string::npos;
}

bool stateHoldsAnySize (const std::vector<char>& state)
{
    return std::string (state.begin(), state.end()).find ("EditorSize") != std::string::npos;
}

// The panel's menu ends in its Size entry, whose list is 100 %, 125 %,
// 150 %, 200 %, 300 %. A pointer that a busy machine followed late may miss
// the item; the view's size tells whether the choice was made.
constexpr int sizes[] { 100, 125, 150, 200, 300 };

void chooseSize (Vst3Window& window, int index)
{
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        window.chooseFromLastSubmenu (10, 10, index, (int) std::size (sizes));
        window.runFor (300ms);

        if (window.viewSize().getWidth() == 150 * sizes[index] / 100)
            return;
    }
}

constexpr int normalSize = 0, doubleSize = 3;
}

// One story, since the size last chosen is the process's: chosen in one
// instance, it is kept in that instance's state, opens a new instance's editor
// at it, and a state holding it opens the editor at it whatever was chosen since.
TEST (Vst3PanelSize, TheSizeMenuResizesTheWindowAndTheStateKeepsTheSize)
{
    std::vector<char> stateAtDoubleSize;

    {
        HostedEditor hosted;
        auto& [window, plugin] = hosted;
        window.open (plugin.controller());
        window.runFor (300ms);
        ASSERT_FALSE (stateHoldsAnySize (plugin.state()));

        window.resizeRequests.clear();
        chooseSize (window, doubleSize);

        EXPECT_EQ (window.resizeRequests, (std::vector<std::pair<int, int>> { { 300, 1050 } }));
        EXPECT_EQ (window.hostWindow().size(), (std::pair { 300, 1050 }));
        EXPECT_EQ (window.viewSize().getWidth(), 300);
        EXPECT_TRUE (showsInTopRows (window, 2.0f, faceplateInTopRows (2, 2.0f)));

        stateAtDoubleSize = plugin.state();
        EXPECT_TRUE (stateHoldsSize (stateAtDoubleSize, 200));
    }

    {
        HostedEditor hosted;
        auto& [window, plugin] = hosted;
        window.open (plugin.controller());
        EXPECT_EQ (window.viewSize().getWidth(), 300) << "a new editor opens at the size last chosen";
        EXPECT_FALSE (stateHoldsAnySize (plugin.state())) << "which is not the new instance's own";

        window.runFor (300ms);
        chooseSize (window, normalSize);
        EXPECT_EQ (window.hostWindow().size(), (std::pair { 150, 525 }));
        EXPECT_FALSE (stateHoldsAnySize (plugin.state()));
    }

    HostedEditor hosted;
    auto& [window, plugin] = hosted;
    ASSERT_EQ (plugin.setState (stateAtDoubleSize), kResultOk);
    window.open (plugin.controller());
    EXPECT_EQ (window.viewSize().getWidth(), 300);
    EXPECT_EQ (window.viewSize().getHeight(), 1050);
}

// The window stays as it was; the editor goes on working, and a size the
// window has can be chosen again.
TEST (Vst3PanelSize, AHostThatRefusesToResizeKeepsItsWindow)
{
    HostedEditor hosted;
    auto& [window, plugin] = hosted;
    window.followsResizeRequests = false;
    window.open (plugin.controller());
    window.runFor (300ms);

    window.resizeRequests.clear();
    chooseSize (window, doubleSize);
    EXPECT_EQ (window.resizeRequests, (std::vector<std::pair<int, int>> { { 300, 1050 } }));
    EXPECT_EQ (window.hostWindow().size(), (std::pair { 150, 525 }));

    chooseSize (window, normalSize);
    ASSERT_FALSE (stateHoldsAnySize (plugin.state()));
    window.runFor (500ms);

    const auto stateBefore = plugin.state();
    window.dragPointer (84, 100, 60);
    window.runFor (300ms);
    EXPECT_NE (plugin.state(), stateBefore) << "the Pre Gain knob did not turn";
    EXPECT_EQ (window.hostWindow().size(), (std::pair { 150, 525 }));
}

// A state restored while the editor is open resizes the window through the
// host to the state's size, as a choice in the menu does.
TEST (Vst3PanelSize, AStateRestoredIntoAnOpenEditorResizesItsWindow)
{
    HostedEditor hosted;
    auto& [window, plugin] = hosted;
    window.open (plugin.controller());
    window.runFor (300ms);

    window.resizeRequests.clear();
    ASSERT_EQ (plugin.setState (vstwState (savedStateBytes ("<Root><EditorSize>200</EditorSize></Root>"))), kResultOk);
    window.runFor (300ms);

    EXPECT_EQ (window.resizeRequests, (std::vector<std::pair<int, int>> { { 300, 1050 } }));
    EXPECT_EQ (window.hostWindow().size(), (std::pair { 300, 1050 }));
    EXPECT_TRUE (showsInTopRows (window, 2.0f, faceplateInTopRows (2, 2.0f)));
}
