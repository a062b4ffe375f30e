/*
 * Drives the built VST 2 module through its raw effect record, as a host would, and compares the
 * samples with ClippingFormula. The lifecycle tests repeat a round of 64 instances that live
 * together, and check both the output and the process's memory. The host-fault tests call in
 * unusual orders or with unusual block sizes. The last test lets four threads work on one instance
 * and judges the output by the finite set of values they can set.
 */
#include "RawHostSupport.h"
#include "LifecycleChecks.h"
#include "Vst2Host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace rawhost;

namespace
{
// Runs from -8 for instance 0 in steps of 0.25 to 7.75 for instance 63. No two instances share a
// value, so settings that leaked from one to another would show up as samples off the formula.
float preGainOfInstance (int instance) { return -8.0f + 0.25f * (float) instance; }

// 64 instances alive together, each with its own pre gain, each resumed and
// processing a block, then all destroyed. Answers how many samples were off
// their own instance's formula.
int runLifecycleRound()
{
    std::vector<std::unique_ptr<Vst2Instance>> instances;

    // The instances are all created and given their gains before the first one processes. State
    // shared between them would by then hold the last gain, 7.75, and the earlier instances would
    // fail.
    for (int i = 0; i < instancesAlive; ++i)
    {
        instances.push_back (std::make_unique<Vst2Instance>());
        auto& effect = instances.back()->effect();
        effect.setParameter (&effect, preGainParameter, preGainOfInstance (i));
        instances.back()->resume (44100.0f, 256);
    }

    int off = 0;

    for (int i = 0; i < instancesAlive; ++i)
    {
        const auto input = testSignal (256, (float) i);
        // The copies are processed in place, while input stays untouched for the formula to be
        // worked out from.
        auto left = input, right = input;
        instances[(size_t) i]->processStereo (left, right);

        // Only the pre gain is set here, so the module's other parameters must still be at the
        // defaults that Settings has.
        ClippingFormula::Settings settings;
        settings.preGain = preGainOfInstance (i);
        off += samplesOffFormula (input, left, settings) + samplesOffFormula (input, right, settings);
    }

    // Each instance is switched off before the vector goes out of scope and destroys it.
    for (auto& instance : instances)
        instance->dispatch (effMainsChanged, 0, 0);

    return off;
}

// Calls the record directly with one pointer array as both input and output, so the block is
// processed in place. The sample count is passed on unchanged, which lets a test send 0.
void process (const Vst2Instance& plugin, float** channels, int numSamples)
{
    plugin.effect().processReplacing (&plugin.effect(), channels, channels, numSamples);
}
}

//==============================================================================
TEST (Vst2Lifecycle, InstancesCreatedProcessingAndDestroyedInALoopEachKeepTheirOwnFormula)
{
    expectEveryRoundToKeepTheFormula (runLifecycleRound, lifecycleRounds (4));
}

TEST (Vst2Lifecycle, ResidentMemoryStaysFlatAcrossRounds)
{
    // Memory that the sanitizer keeps after a free still counts as resident, so growth would say
    // nothing about the plug-in.
    if (STREVIK_SANITIZED)
        GTEST_SKIP() << "the sanitizer's allocator holds on to freed memory";

    expectResidentMemoryToStayFlat (runLifecycleRound);
}

//==============================================================================
TEST (Vst2HostFaults, ProcessedBeforeTheHostResumedIt)
{
    // No resume comes before the block, so no sample rate or block size has been announced. The
    // formula with default settings must hold all the same.
    Vst2Instance plugin;
    const auto input = testSignal (512, 0.0f);
    auto left = input, right = input;
    plugin.processStereo (left, right);

    EXPECT_EQ (samplesOffFormula (input, left, {}), 0);
    EXPECT_EQ (samplesOffFormula (input, right, {}), 0);
}

TEST (Vst2HostFaults, ZeroSampleBlocksChangeNothing)
{
    Vst2Instance plugin;
    plugin.resume (44100.0f, 512);
    // Each channel is a single sample, so a block of 0 that was handled as one sample would change
    // the values compared below.
    float sample[2] = { 0.75f, -0.75f };
    float* channels[] = { &sample[0], &sample[1] };
    process (plugin, channels, 0);

    EXPECT_EQ (sample[0], 0.75f);
    EXPECT_EQ (sample[1], -0.75f);
}

TEST (Vst2HostFaults, BlocksLargerThanTheAnnouncedSizeFollowTheFormula)
{
    Vst2Instance plugin;
    // 512 samples are announced and 65536 sent, 128 times as many, in a single call.
    plugin.resume (44100.0f, 512);
    const auto input = testSignal (65536, 1.0f);
    auto left = input, right = input;
    plugin.processStereo (left, right);

    EXPECT_EQ (samplesOffFormula (input, left, {}), 0);
    EXPECT_EQ (samplesOffFormula (input, right, {}), 0);
}

TEST (Vst2HostFaults, SuspendAndResumeInAnyOrder)
{
    // Each row is a sequence of mains values, 1 for on and 0 for off. The last two rows end with
    // 0, so their block is processed while suspended and must still follow the formula.
    const int orders[][4] = { { 0, 0, 1, 1 }, { 1, 1, 0, 1 }, { 0, 1, 0, 0 }, { 1, 0, 1, 0 } };

    for (const auto& order : orders)
    {
        Vst2Instance plugin;
        plugin.dispatch (effSetSampleRate, 0, 0, nullptr, 96000.0f);
        plugin.dispatch (effSetBlockSize, 0, 128);

        for (auto on : order)
            plugin.dispatch (effMainsChanged, 0, on);

        const auto input = testSignal (128, 2.0f);
        auto left = input, right = input;
        plugin.processStereo (left, right);

        EXPECT_EQ (samplesOffFormula (input, left, {}), 0) << "mains " << order[0] << order[1] << order[2] << order[3];
    }
}

//==============================================================================
// The audio thread processes while two threads automate Pre Gain and Ceiling
// through the record and the host restores one of two saved states: every
// pair comes out as the formula gives it for one combination of the values.
TEST (Vst2HostThreads, AutomationAndStateRestoreWhileProcessing)
{
    const float preGains[] = { 0.0f, 6.0f }, ceilings[] = { -3.0f, -9.0f };
    Vst2Instance plugin;
    auto& effect = plugin.effect();

    // Chunk 0 holds the pair 0 and -3, chunk 1 the pair 6 and -9. The loop leaves the plug-in on
    // the second pair, which is one of the accepted combinations, so blocks processed before the
    // first change match too.
    std::vector<char> states[2];

    for (int which = 0; which < 2; ++which)
    {
        effect.setParameter (&effect, preGainParameter, preGains[which]);
        effect.setParameter (&effect, ceilingParameter, ceilings[which]);
        states[which] = plugin.chunk();
    }

    plugin.resume (44100.0f, 256);

    std::atomic<bool> running { true };
    std::atomic<int> pairsOff { 0 }, tornReads { 0 }, blocks { 0 };
    std::vector<std::thread> threads;

    threads.emplace_back ([&]
    {
        const auto input = testSignal (256, 0.5f);

        while (running)
        {
            auto left = input, right = input;
            plugin.processStereo (left, right);

            for (size_t i = 0; i < input.size(); ++i)
            {
                bool matched = false;

                // The two parameters change independently, so mixtures such as 0 with -9 are valid
                // and four combinations are tried. Left and right must match the same one: a pair
                // whose channels used different settings counts as off.
                for (auto preGain : preGains)
                    for (auto ceiling : ceilings)
                    {
                        ClippingFormula::Settings settings;
                        settings.preGain = preGain;
                        settings.ceiling = ceiling;
                        const auto expected = ClippingFormula::outputOf (input[i], settings);
                        matched = matched || (nearlyEqual (left[i], expected) && nearlyEqual (right[i], expected));
                    }

                if (! matched)
                    ++pairsOff;
            }

            ++blocks;
        }
    });

    for (int parameter : { preGainParameter, ceilingParameter })
        threads.emplace_back ([&, parameter]
        {
            const auto* values = parameter == preGainParameter ? preGains : ceilings;

            for (int n = 0; running; ++n)
            {
                effect.setParameter (&effect, parameter, values[n % 2]);
                // A restore may come between the write and this read, so either value is accepted.
                // A number that is neither of the two was not read whole.
                const auto read = effect.getParameter (&effect, parameter);

                if (read != values[0] && read != values[1])
                    ++tornReads;
            }
        });

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (1);

    // This thread plays the restoring host for one second, alternating the two chunks.
    for (int n = 0; std::chrono::steady_clock::now() < end; ++n)
        plugin.setChunk (states[n % 2]);

    // Must come before the joins, because the thread loops end only when they see it.
    running = false;

    for (auto& thread : threads)
        thread.join();

    // Without a processed block the two zero counts below would prove nothing.
    EXPECT_GT (blocks.load(), 0);
    EXPECT_EQ (pairsOff.load(), 0);
    EXPECT_EQ (tornReads.load(), 0);
}
