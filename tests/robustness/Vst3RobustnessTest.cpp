/*
 * Drives the built VST 3 module through its component and audio processor interfaces and compares
 * the samples with ClippingFormula. The lifecycle tests keep 64 instances alive together and send
 * their gains as parameter changes. The fault tests leave out or reorder setup and activation, or
 * send block sizes and channel counts that don't fit what was announced. The last test restores
 * states on one thread while another processes, and accepts the formula of either state for a
 * sample.
 */
#include "RawHostSupport.h"
#include "LifecycleChecks.h"
#include "Vst3Host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace Steinberg;
using namespace rawhost;

namespace
{

// Takes the regular host order: setup first, while the component is inactive, then activation,
// then processing on. Tests that want another order make the calls themselves. maximumBlockSize is
// only what is announced; the blocks sent later may be longer.
void setUpAndActivate (const Vst3Instance& plugin, int32 maximumBlockSize)
{
    FUnknownPtr<Vst::IAudioProcessor> processor (&plugin.component());
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maximumBlockSize, 48000.0 };
    processor->setupProcessing (setup);
    plugin.component().setActive (true);
    processor->setProcessing (true);
}

// VST 3 values travel as 0..1 and reach the plug-in as dB in that range.
float preGainOfInstance (int instance) { return (float) instance / (float) instancesAlive; }

// Answers how many samples of 64 instances were off their own formula. The gain is handed over in
// the same call as the audio, so it must hold from the first sample of that block.
int runLifecycleRound()
{
    std::vector<std::unique_ptr<Vst3Instance>> instances;

    // All instances exist before the first one processes, so a gain kept in shared state would
    // reach the others. The gains run from 0 for instance 0 to 63/64, or 0.984375, for the last.
    for (int i = 0; i < instancesAlive; ++i)
        instances.push_back (std::make_unique<Vst3Instance>());

    int off = 0;

    for (int i = 0; i < instancesAlive; ++i)
    {
        const auto input = testSignal (256, (float) i);
        auto left = input, right = input;
        ParameterChanges changes;
        // The same number goes to the plug-in and into Settings below, with no conversion between
        // them.
        changes.add (preGainParameter, preGainOfInstance (i));
        instances[(size_t) i]->processStereo (left, right, changes);

        ClippingFormula::Settings settings;
        settings.preGain = preGainOfInstance (i);
        off += samplesOffFormula (input, left, settings) + samplesOffFormula (input, right, settings);
    }

    return off;
}
}

//==============================================================================
TEST (Vst3Lifecycle, InstancesCreatedProcessingAndDestroyedInALoopEachKeepTheirOwnFormula)
{
    expectEveryRoundToKeepTheFormula (runLifecycleRound, lifecycleRounds (4));
}

TEST (Vst3Lifecycle, ResidentMemoryStaysFlatAcrossRounds)
{
    // Freed memory that the allocator keeps would look like growth of the plug-in.
    if (STREVIK_SANITIZED)
        GTEST_SKIP() << "the sanitizer's allocator holds on to freed memory";

    expectResidentMemoryToStayFlat (runLifecycleRound);
}

//==============================================================================
TEST (Vst3HostFaults, ProcessCalledBeforeSetupAndActivation)
{
    Vst3Instance plugin;
    const auto input = testSignal (256, 0.0f);
    auto left = input, right = input;
    plugin.process (left, right, 2, 256, nullptr);

    // Two outcomes count as correct without setup: the block follows the formula, or it is left
    // exactly as it came in. The result code of process is not looked at.
    EXPECT_TRUE (samplesOffFormula (input, left, {}) == 0 || left == input);
}

TEST (Vst3HostFaults, EmptyOrNegativeBlocksChangeNothing)
{
    // The sample count is a signed int32, so a negative one can reach the plug-in. Each size gets
    // a fresh instance, and the size is printed when a check fails.
    for (const int32 numSamples : { 0, -1, -65536 })
    {
        Vst3Instance plugin;
        setUpAndActivate (plugin, 512);
        // With one sample per channel, a count that was taken as larger would leave the buffers.
        std::vector<float> left { 0.75f }, right { -0.75f };
        plugin.process (left, right, 2, numSamples, nullptr);

        EXPECT_EQ (left[0], 0.75f) << numSamples;
        EXPECT_EQ (right[0], -0.75f) << numSamples;
    }
}

// Hosts may send more samples than the maximum they announced, even when
// they announced none.
TEST (Vst3HostFaults, BlocksLongerThanTheAnnouncedMaximumFollowTheFormula)
{
    // 1024 is four times the announced 256. 1203 is twice 500 with 203 left over, so splitting
    // into announced-size pieces must also handle a shorter last piece. With 0 announced there is
    // no piece size to split by at all.
    const struct { int32 announced, sent; } blocks[] { { 256, 1024 }, { 500, 1203 }, { 0, 64 } };

    for (const auto& block : blocks)
    {
        Vst3Instance plugin;
        setUpAndActivate (plugin, block.announced);
        const auto input = testSignal (block.sent, 1.0f);
        auto left = input, right = input;

        EXPECT_EQ (plugin.process (left, right, 2, block.sent, nullptr), kResultOk) << block.sent;
        EXPECT_EQ (samplesOffFormula (input, left, {}), 0) << block.sent;
        EXPECT_EQ (samplesOffFormula (input, right, {}), 0) << block.sent;
    }
}

TEST (Vst3HostFaults, HugeBlocksFollowTheFormula)
{
    Vst3Instance plugin;
    // Here the announced size equals the one sent, so this covers a large block by itself, apart
    // from any overrun of the maximum.
    setUpAndActivate (plugin, 65536);
    const auto input = testSignal (65536, 1.0f);
    auto left = input, right = input;

    EXPECT_EQ (plugin.process (left, right, 2, 65536, nullptr), kResultOk);
    EXPECT_EQ (samplesOffFormula (input, left, {}), 0);
    EXPECT_EQ (samplesOffFormula (input, right, {}), 0);
}

TEST (Vst3HostFaults, FewerChannelsThanTheBusesDoNotCrash)
{
    Vst3Instance plugin;
    setUpAndActivate (plugin, 512);
    const auto input = testSignal (512, 1.0f);
    auto left = input, right = input;
    // Passes a channel count of 1 instead of the 2 used elsewhere. Nothing is compared afterwards;
    // the test passes when the call returns.
    plugin.process (left, right, 1, 512, nullptr);
}

TEST (Vst3HostFaults, ActivationInAnyOrder)
{
    // Each row ends with true, so the block is processed by an active component. Before that come
    // deactivation of a component never activated and repeated activation. setProcessing is left
    // out in this test.
    const bool orders[][4] = { { false, false, true, true }, { true, true, false, true },
                               { true, false, true, true }, { false, true, true, true } };

    for (const auto& order : orders)
    {
        Vst3Instance plugin;
        FUnknownPtr<Vst::IAudioProcessor> processor (&plugin.component());
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, 256, 44100.0 };
        processor->setupProcessing (setup);

        for (auto active : order)
            plugin.component().setActive (active);

        const auto input = testSignal (256, 2.0f);
        auto left = input, right = input;
        plugin.process (left, right, 2, 256, nullptr);

        EXPECT_EQ (samplesOffFormula (input, left, {}), 0) << order[0] << order[1] << order[2] << order[3];
    }
}

// The host restores a project on its own thread while the audio thread
// processes: every sample is the formula of the one state or the other.
TEST (Vst3HostFaults, StateRestoredWhileProcessing)
{
    Vst3Instance plugin;
    const float preGains[] = { 0.25f, 0.75f };
    std::vector<char> states[2];

    for (int which = 0; which < 2; ++which)
    {
        // One silent sample is processed just to carry the parameter change into the plug-in, so
        // that state() then saves that gain. The last pass leaves 0.75 in force, which the audio
        // thread accepts even before the first restore.
        std::vector<float> left (1), right (1);
        ParameterChanges changes;
        changes.add (preGainParameter, preGains[which]);
        plugin.processStereo (left, right, changes);
        states[which] = plugin.state();
    }

    setUpAndActivate (plugin, 256);
    std::atomic<bool> running { true };
    std::atomic<int> samplesOff { 0 }, blocks { 0 };

    std::thread audio ([&]
    {
        const auto input = testSignal (256, 0.5f);

        while (running)
        {
            auto left = input, right = input;
            plugin.process (left, right, 2, 256, nullptr);

            // Samples are judged one by one, so a block may switch from one state to the other
            // part of the way through. Only the left channel is compared.
            for (size_t i = 0; i < input.size(); ++i)
            {
                ClippingFormula::Settings low, high;
                low.preGain = preGains[0];
                high.preGain = preGains[1];

                if (! nearlyEqual (left[i], ClippingFormula::outputOf (input[i], low)) && ! nearlyEqual (left[i], ClippingFormula::outputOf (input[i], high)))
                    ++samplesOff;
            }

            ++blocks;
        }
    });

    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (500);

    // Alternates the two states for half a second on this thread, while the audio thread keeps
    // processing.
    for (int n = 0; std::chrono::steady_clock::now() < end; ++n)
        plugin.setState (states[n % 2]);

    // Ends the audio loop; the join then makes sure that the counters are final and that the
    // plug-in is no longer in use when it is destroyed.
    running = false;
    audio.join();

    EXPECT_GT (blocks.load(), 0);
    EXPECT_EQ (samplesOff.load(), 0);
}
