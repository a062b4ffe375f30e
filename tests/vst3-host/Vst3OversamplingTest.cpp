#include "support/SavedStateBlock.h"
#include "RecordingComponentHandler.h"
#include "Vst3Host.h"
#include "Vst3StateBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

using namespace Steinberg;

namespace
{
constexpr int32 blockSize = 256;

std::vector<char> stateWith (const std::string& settings)
{
    return vstwState (savedStateBytes ("<Root><PreGain>0</PreGain><Ceiling>0</Ceiling><PostGain>0</PostGain>"
                                       "<AutoGain>1</AutoGain><Cut>0</Cut>" + settings + "</Root>"));
}

std::ptrdiff_t peakIndex (const std::vector<float>& samples)
{
    return std::max_element (samples.begin(), samples.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); })
         - samples.begin();
}

class Vst3Oversampling : public ::testing::Test
{
protected:
    Vst3Oversampling()  { plugin.controller().setComponentHandler (&host); }
    ~Vst3Oversampling() override { plugin.controller().setComponentHandler (nullptr); }

    // The plug-in's framework tells the host from a message thread of its own.
    bool waitForLatencyChanges (int count) const
    {
        for (int attempt = 0; attempt < 500 && host.latencyChanges.load() < count; ++attempt)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));

        return host.latencyChanges.load() >= count;
    }

    int32 latency() const
    {
        FUnknownPtr<Vst::IAudioProcessor> processor (&plugin.component());
        return (int32) processor->getLatencySamples();
    }

    // An impulse below the ceiling, processed as set up: where it comes out in each channel.
    std::pair<std::ptrdiff_t, std::ptrdiff_t> impulseOut (int at) const
    {
        std::vector<float> left ((size_t) blockSize, 0.0f), right ((size_t) blockSize, 0.0f);
        left[(size_t) at] = 0.25f;
        right[(size_t) at] = -0.25f;
        plugin.process (left, right, 2, blockSize, nullptr);
        return { peakIndex (left), peakIndex (right) };
    }

    RecordingComponentHandler host;
    Vst3Instance plugin;
};
}

// A restored state that turns oversampling on restarts the component for a
// changed latency, and an impulse comes out exactly that late.
TEST_F (Vst3Oversampling, ReportsTheLatencyAnImpulseComesOutWith)
{
    ASSERT_EQ (plugin.setState (stateWith ("<Oversampling>4</Oversampling>")), kResultTrue);
    EXPECT_TRUE (waitForLatencyChanges (1));

    plugin.startProcessing (blockSize);
    const auto samples = latency();
    EXPECT_GT (samples, 0);
    EXPECT_LE (samples, 48);
    EXPECT_EQ (impulseOut (20), std::pair (std::ptrdiff_t { 20 + samples }, std::ptrdiff_t { 20 + samples }));
    plugin.stopProcessing();

    ASSERT_EQ (plugin.setState (stateWith ("")), kResultTrue);
    EXPECT_TRUE (waitForLatencyChanges (2));
    EXPECT_EQ (latency(), 0);
}

// Offline processing takes the render factor, with its own latency, which the
// host hears of while it sets processing up.
TEST_F (Vst3Oversampling, OfflineProcessingTakesTheRenderFactor)
{
    ASSERT_EQ (plugin.setState (stateWith ("<Oversampling>2</Oversampling><RenderOversampling>16</RenderOversampling>")),
               kResultTrue);

    plugin.startProcessing (blockSize, Vst::kRealtime);
    const auto playback = latency();
    EXPECT_EQ (impulseOut (10), std::pair (std::ptrdiff_t { 10 + playback }, std::ptrdiff_t { 10 + playback }));
    plugin.stopProcessing();

    plugin.startProcessing (blockSize, Vst::kOffline);
    const auto rendering = latency();
    EXPECT_NE (rendering, playback);
    EXPECT_EQ (impulseOut (10), std::pair (std::ptrdiff_t { 10 + rendering }, std::ptrdiff_t { 10 + rendering }));
    plugin.stopProcessing();
}

// The settings travel in the component's state, behind the parameters.
TEST_F (Vst3Oversampling, SettingsComeBackInTheState)
{
    const auto withSettings = stateWith ("<Oversampling>16</Oversampling><HoldCeiling>0</HoldCeiling>");
    ASSERT_EQ (plugin.setState (withSettings), kResultTrue);
    EXPECT_EQ (plugin.state(), withSettings);
}
