#include "Lv2Host.h"
#include "Lv2StateText.h"
#include "support/AudioThreadCalls.h"
#include "support/SavedStateBlock.h"
#include "support/SoundBounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace
{
const std::string stateKey = STREVIK_LV2_URI ":StateString";
constexpr int blockLength = Lv2Instance::maxBlockLength;

std::string stateWith (const std::string& settings)
{
    return lv2StateText (savedStateBlock ("<Root>" + settings + "</Root>"));
}

class Lv2Oversampling : public ::testing::Test
{
protected:
    // An impulse below the ceiling in one block: where it comes out.
    int impulseOut (int at)
    {
        std::vector<float> left (blockLength, 0.0f), right (blockLength, 0.0f);
        left[(size_t) at] = 0.25f;
        right[(size_t) at] = -0.25f;
        plugin.process (left, right);
        const auto peak = std::max_element (left.begin(), left.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); });
        return (int) (peak - left.begin());
    }

    int latencyPort()  { return (int) plugin.control ("latency"); }

    // Silence through blocks until the latency port reads other than it did,
    // for up to two seconds: how long that took on the clock, or -1.
    double secondsUntilTheLatencyChangesFrom (int latency)
    {
        const auto start = std::chrono::steady_clock::now();

        while (std::chrono::steady_clock::now() - start < std::chrono::seconds (2))
        {
            plugin.processSilence (blockLength);

            if (latencyPort() != latency)
                return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        }

        return -1.0;
    }

    Lv2World world;
    Lv2Instance plugin { world };
};
}

// A restored state's factor shows in the latency port after the next run, and
// an impulse comes out exactly that late.
TEST_F (Lv2Oversampling, TheLatencyPortHoldsTheDelayAnImpulseComesOutWith)
{
    plugin.processSilence (64);
    EXPECT_EQ (latencyPort(), 0);

    plugin.restoreProperty (stateKey.c_str(), stateWith ("<Oversampling>4</Oversampling>"));
    plugin.processSilence (64);
    const auto latency = latencyPort();
    EXPECT_GT (latency, 0);
    EXPECT_LE (latency, 64);
    EXPECT_EQ (impulseOut (100), 100 + latency);

    plugin.restoreProperty (stateKey.c_str(), stateWith (""));
    plugin.processSilence (64);
    EXPECT_EQ (latencyPort(), 0);
}

// Deactivated and activated again, as a host stops and starts, the plug-in
// gives silence for silence from the first sample, at every factor, with Cut
// (the enabled port off) or without.
TEST_F (Lv2Oversampling, ActivatedAgainItGivesSilenceFromTheFirstSample)
{
    for (const auto* settings : { "<Oversampling>4</Oversampling>", "<Oversampling>16</Oversampling><HoldCeiling>0</HoldCeiling>",
                                  "<Oversampling>2</Oversampling>" })
    {
        for (const auto enabled : { 1.0f, 0.0f })
        {
            plugin.restoreProperty (stateKey.c_str(), stateWith (settings));
            plugin.control ("enabled") = enabled;

            auto left = SoundBounds::loudNoise (3 * blockLength, 5), right = SoundBounds::loudNoise (3 * blockLength, 6);
            plugin.process (left, right);
            plugin.deactivateAndActivate();

            std::vector<float> silentLeft (2 * blockLength, 0.0f), silentRight (2 * blockLength, 0.0f);
            plugin.process (silentLeft, silentRight);
            EXPECT_EQ (SoundBounds::firstSoundIn (silentLeft, silentRight), -1) << settings << (enabled == 0.0f ? ", Cut" : "");
        }
    }
}

// Freewheeling (a host's export) takes the render factor from its first run
// on, and the latency port follows within a moment. The run in which the
// freewheel port changes allocates nothing, makes no system call and takes
// no lock but those every run takes.
TEST_F (Lv2Oversampling, FreewheelingTakesTheRenderFactorAndTheAudioThreadNeverWaits)
{
    plugin.restoreProperty (stateKey.c_str(), stateWith ("<Oversampling>2</Oversampling><RenderOversampling>16</RenderOversampling>"));
    plugin.processSilence (4 * blockLength);
    const auto playback = latencyPort();
    ASSERT_EQ (impulseOut (10), 10 + playback);

    AudioThreadCalls lastRun;
    plugin.aroundRun = [&lastRun] (const std::function<void()>& runPlugin)
    {
        const ScopedAudioThreadCalls watched;
        runPlugin();
        lastRun = watched.calls();
    };

    plugin.processSilence (blockLength);
    const auto steadyRun = lastRun;
    EXPECT_EQ (steadyRun.allocations, 0) << steadyRun;
    EXPECT_EQ (steadyRun.systemCalls, 0) << steadyRun;

    auto& freeWheeling = plugin.control ("freeWheeling");

    for (const auto on : { true, false })
    {
        freeWheeling = on ? 1.0f : 0.0f;
        const auto latencyBefore = latencyPort();
        const auto impulseAt = impulseOut (10);
        EXPECT_TRUE (lastRun.addNothingTo (steadyRun)) << "freewheel " << (on ? "on: " : "off: ") << lastRun << " where a run takes "
                                                       << steadyRun;

        const auto seconds = latencyBefore != latencyPort() ? 0.0 : secondsUntilTheLatencyChangesFrom (latencyBefore);
        EXPECT_GE (seconds, 0.0) << "the latency port never changed";
        EXPECT_EQ (impulseAt, 10 + latencyPort()) << "freewheel " << (on ? "on" : "off");
    }

    EXPECT_EQ (latencyPort(), playback);
    plugin.aroundRun = nullptr;
}
