#include "support/SavedStateBlock.h"
#include "support/SoundBounds.h"
#include "RecordingComponentHandler.h"
#include "Vst3Host.h"
#include "Vst3StateBytes.h"

#include <gtest/gtest.h>

#ifndef _WIN32
 #include "support/AudioThreadCalls.h"
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

using namespace Steinberg;

namespace
{
constexpr int32 blockSize = 256;

std::vector<char> stateWith (const std::string& settings, bool cut = false)
{
    return vstwState (savedStateBytes ("<Root><PreGain>0</PreGain><Ceiling>0</Ceiling><PostGain>0</PostGain>"
                                       "<AutoGain>1</AutoGain><Cut>" + std::string (cut ? "1" : "0") + "</Cut>"
                                       + settings + "</Root>"));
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
    // Preparing at the host's rate may move the latency from the one before;
    // the host hears of that from the plug-in's message thread.
    void startProcessingAtTheLatencyItReports()
    {
        const auto restarts = host.latencyChanges.load();
        const auto unprepared = latency();
        plugin.startProcessing (blockSize);

        if (latency() != unprepared)
            waitForLatencyChanges (restarts + 1);
    }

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

    // Loud noise through the blocks, in the process mode set up.
    void processLoudly (int numBlocks) const
    {
        for (int block = 0; block < numBlocks; ++block)
        {
            auto left = SoundBounds::loudNoise (blockSize, (unsigned) block), right = SoundBounds::loudNoise (blockSize, 99u - (unsigned) block);
            plugin.process (left, right, 2, blockSize, nullptr);
        }
    }

    // Silence through two blocks: where the first sound comes out, or -1.
    int firstSoundOfSilence() const
    {
        std::vector<float> left (2 * blockSize, 0.0f), right (2 * blockSize, 0.0f);
        plugin.process (left, right, 2, 2 * blockSize, nullptr);
        return SoundBounds::firstSoundIn (left, right);
    }

    RecordingComponentHandler host;
    Vst3Instance plugin;
};

// The settings of a restart's case, and the process mode they are run in.
struct RestartCase
{
    const char* name;
    std::string settings;
    bool cut;
    int32 processMode;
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
    EXPECT_LE (samples, 64);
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

// Whichever way the host stops and starts processing again (processing off
// and on, deactivated and activated, at a new sample rate), silence comes
// out as silence from the first sample: nothing of the audio before it.
TEST_F (Vst3Oversampling, ProcessingStartedAgainGivesSilenceFromTheFirstSample)
{
    const RestartCase cases[] {
        { "4x", "<Oversampling>4</Oversampling>", false, Vst::kRealtime },
        { "16x, hold off", "<Oversampling>16</Oversampling><HoldCeiling>0</HoldCeiling>", false, Vst::kRealtime },
        { "8x, Cut", "<Oversampling>8</Oversampling>", true, Vst::kRealtime },
        { "32x offline", "<Oversampling>2</Oversampling><RenderOversampling>32</RenderOversampling>", false, Vst::kOffline },
    };

    FUnknownPtr<Vst::IAudioProcessor> processor (&plugin.component());

    for (const auto& mode : cases)
    {
        ASSERT_EQ (plugin.setState (stateWith (mode.settings, mode.cut)), kResultTrue);
        plugin.startProcessing (2 * blockSize, mode.processMode);

        processLoudly (3);
        processor->setProcessing (false);
        processor->setProcessing (true);
        EXPECT_EQ (firstSoundOfSilence(), -1) << mode.name << ", processing off and on";

        processLoudly (3);
        plugin.stopProcessing();
        plugin.startProcessing (2 * blockSize, mode.processMode);
        EXPECT_EQ (firstSoundOfSilence(), -1) << mode.name << ", deactivated and activated";

        processLoudly (3);
        plugin.stopProcessing();
        plugin.startProcessing (2 * blockSize, mode.processMode, 96000.0);
        EXPECT_EQ (firstSoundOfSilence(), -1) << mode.name << ", at a new sample rate";

        plugin.stopProcessing();
    }
}

// The tail the host is told of is the ring after the latency: after the
// input's last sound, the latency and the tail, the output is silence, and an
// impulse rings to within a sample or two of it. At 1x there is none.
TEST_F (Vst3Oversampling, TheTailIsTheRingAfterTheLatency)
{
    FUnknownPtr<Vst::IAudioProcessor> processor (&plugin.component());
    plugin.startProcessing (blockSize);
    EXPECT_EQ (processor->getTailSamples(), Vst::kNoTail);
    plugin.stopProcessing();

    ASSERT_EQ (plugin.setState (stateWith ("<Oversampling>4</Oversampling>")), kResultTrue);
    plugin.startProcessing (4 * blockSize);
    const auto tail = (int) processor->getTailSamples();
    EXPECT_GT (tail, 0);

    for (const auto loud : { true, false })
    {
        constexpr int lastInput = blockSize;
        auto [left, right] = SoundBounds::endingInAnImpulse (lastInput, 4 * blockSize, loud);

        processor->setProcessing (false);
        processor->setProcessing (true);
        plugin.process (left, right, 2, 4 * blockSize, nullptr);

        const auto ring = SoundBounds::lastSoundIn (left, right) - lastInput - latency();
        EXPECT_LE (ring, tail) << (loud ? "noise" : "an impulse");

        if (! loud)
        {
            EXPECT_GE (ring, tail - 2);
        }
    }

    plugin.stopProcessing();
}

// A host may do anything while the plug-in restarts it for a new latency,
// on whatever thread that comes: here, on the first restart, it restores
// another state on that thread, which restarts it again from within; inside
// that, it has its audio thread process a block in another process mode and
// waits for it. The plug-in holds no lock across either restart, so the block
// is done at once.
TEST_F (Vst3Oversampling, AHostMayProcessWhileTheLatencyRestartsIt)
{
    plugin.startProcessing (blockSize);

    int depth = 0;
    std::atomic<bool> blockDone { false };
    bool blockRan = false, blockDoneInTime = false;

    host.duringLatencyChange = [&]
    {
        if (depth++ == 0)
        {
            plugin.setState (stateWith ("<Oversampling>16</Oversampling><RenderOversampling>8</RenderOversampling>"));
        }
        else if (! std::exchange (blockRan, true))
        {
            std::thread audio ([&]
            {
                std::vector<float> left ((size_t) blockSize, 0.0f), right ((size_t) blockSize, 0.0f);
                StereoBlock block (left, right, 2, blockSize, Vst::kOffline);
                plugin.audioProcessor().process (block.data);
                blockDone = true;
            });

            for (int attempt = 0; attempt < 200 && ! blockDone; ++attempt)
                std::this_thread::sleep_for (std::chrono::milliseconds (10));

            blockDoneInTime = blockDone;

            if (blockDoneInTime)
                audio.join();
            else
                audio.detach();
        }

        --depth;
    };

    ASSERT_EQ (plugin.setState (stateWith ("<Oversampling>4</Oversampling>")), kResultTrue);
    EXPECT_TRUE (waitForLatencyChanges (2));
    EXPECT_TRUE (blockRan);
    EXPECT_TRUE (blockDoneInTime) << "the audio thread waited for the restart's thread";

    host.duringLatencyChange = nullptr;
    plugin.stopProcessing();
}

#ifndef _WIN32
// A host may give a block a process mode of its own. Offline in a real-time
// set-up, the block takes the render factor at once, and the host hears of
// the new latency from the plug-in's message thread soon after; back in real
// time, the same. The blocks that change the mode allocate nothing, make no
// system call and take no lock but those every block takes.
TEST_F (Vst3Oversampling, AProcessModeOfItsOwnTakesNothingTheAudioThreadCouldWaitFor)
{
    ASSERT_EQ (plugin.setState (stateWith ("<Oversampling>2</Oversampling><RenderOversampling>16</RenderOversampling>")),
               kResultTrue);
    waitForLatencyChanges (1);
    startProcessingAtTheLatencyItReports();
    const auto playback = latency();

    // A block with an impulse below the ceiling, watched while the plug-in
    // processes it: where the impulse came out.
    const auto watchedBlock = [this] (int32 processMode, AudioThreadCalls& calls)
    {
        std::vector<float> left ((size_t) blockSize, 0.0f), right ((size_t) blockSize, 0.0f);
        left[10] = 0.25f;
        right[10] = -0.25f;
        StereoBlock block (left, right, 2, blockSize, processMode);
        {
            const ScopedAudioThreadCalls watched;
            plugin.audioProcessor().process (block.data);
            calls = watched.calls();
        }
        return peakIndex (left);
    };

    AudioThreadCalls steadyBlock, changingBlock;
    watchedBlock (Vst::kRealtime, steadyBlock);
    EXPECT_EQ (watchedBlock (Vst::kRealtime, steadyBlock), 10 + playback);
    EXPECT_EQ (steadyBlock.allocations, 0) << steadyBlock;
    EXPECT_EQ (steadyBlock.systemCalls, 0) << steadyBlock;

    for (const auto processMode : { Vst::kOffline, Vst::kRealtime })
    {
        const auto restartsBefore = host.latencyChanges.load();
        const auto impulseAt = watchedBlock (processMode, changingBlock);
        EXPECT_TRUE (changingBlock.addNothingTo (steadyBlock)) << changingBlock << " where a block takes " << steadyBlock;

        EXPECT_TRUE (waitForLatencyChanges (restartsBefore + 1));
        EXPECT_NE (host.latencyChangeThread.load(), std::this_thread::get_id());
        EXPECT_EQ (impulseAt, 10 + latency()) << (processMode == Vst::kOffline ? "offline" : "in real time");
    }

    EXPECT_EQ (latency(), playback);
    plugin.stopProcessing();
}
#endif
