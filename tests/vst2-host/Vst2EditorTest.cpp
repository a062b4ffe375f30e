#include "support/HostWindow.h"
#include "Vst2Host.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace
{
// The numbers of the requests a VST 2.4 host receives for these.
constexpr int automateOpcode = 0, updateDisplayOpcode = 42, beginEditOpcode = 43, endEditOpcode = 44;

class Vst2Editor : public ::testing::Test
{
protected:
    void idleFor (std::chrono::milliseconds duration) const { plugin.idleFor (duration); }

    HostWindow window;
    Vst2Instance plugin;
};
}

TEST_F (Vst2Editor, ReportsItsFixedSize)
{
    ERect* rect = nullptr;

    ASSERT_NE (plugin.dispatch (effEditGetRect, 0, 0, &rect), 0);
    ASSERT_NE (rect, nullptr);
    EXPECT_EQ (rect->top, 0);
    EXPECT_EQ (rect->left, 0);
    EXPECT_EQ (rect->bottom, 525);
    EXPECT_EQ (rect->right, 150);
}

// A knob turned in the editor reaches the host as a display update, which
// marks the project as changed, never as automation.
TEST_F (Vst2Editor, AKnobTurnedByTheUserMarksTheProjectChanged)
{
    window.show (150, 525);
    ASSERT_EQ (plugin.dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (window.id())), 1);
    idleFor (200ms);

    const auto chunkBefore = plugin.chunk();
    const auto updatesBefore = plugin.callsTo (updateDisplayOpcode);

    // The Pre Gain knob's centre, dragged upwards.
    window.dragPointer (84, 100, 60, [this] (auto duration) { idleFor (duration); });
    idleFor (300ms);
    plugin.dispatch (effEditClose);

    EXPECT_NE (plugin.chunk(), chunkBefore) << "the drag did not reach the knob";
    EXPECT_GT (plugin.callsTo (updateDisplayOpcode), updatesBefore);
    EXPECT_EQ (plugin.callsTo (automateOpcode), 0);
    EXPECT_EQ (plugin.callsTo (beginEditOpcode), 0);
    EXPECT_EQ (plugin.callsTo (endEditOpcode), 0);
}

// The scale a host gives through the vendor-specific request that JUCE's
// client takes ('PreS', 'AeCs', the scale as the float): the editor's window
// grows with it.
TEST_F (Vst2Editor, FollowsTheHostsScale)
{
    const auto fourCharacters = [] (const char* code)
    {
        return (int) (((unsigned) code[0] << 24) | ((unsigned) code[1] << 16) | ((unsigned) code[2] << 8) | (unsigned) code[3]);
    };

    for (const auto& [scale, width, height] : { std::tuple { 2.0f, 300, 1050 }, std::tuple { 1.5f, 225, 788 },
                                               std::tuple { 1.0f, 150, 525 } })
    {
        EXPECT_EQ (plugin.dispatch (effVendorSpecific, fourCharacters ("PreS"), fourCharacters ("AeCs"), nullptr, scale), 1);

        ERect* rect = nullptr;
        ASSERT_NE (plugin.dispatch (effEditGetRect, 0, 0, &rect), 0);
        ASSERT_NE (rect, nullptr);
        EXPECT_EQ (rect->right - rect->left, width) << scale;
        EXPECT_EQ (rect->bottom - rect->top, height) << scale;
    }
}
