#include "processor/StrevikAudioProcessor.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
constexpr int runMilliseconds = 1000;
constexpr int blockSizes[] = { 1, 64, 333, 512, 7 };

// A clipped sine: whatever the mode, every output sample stays finite and
// within the largest gain the written values allow.
float inputAt (int position)
{
    return (float) (1.5 * std::sin (position * 0.05));
}

juce::MemoryBlock stateWithOversampling (const char* factor)
{
    StrevikAudioProcessor writer;
    writer.setSetting (oversamplingSetting, juce::String (factor).getIntValue());
    juce::MemoryBlock block;
    writer.getStateInformation (block);
    return block;
}
}

// The audio thread processes while the message thread switches the factor,
// the ceiling hold and Cut, a host's thread sets parameters and states are
// restored: nothing the audio thread gives out is off, and every thread sees
// whole values.
TEST (OversamplingThreads, ModesSwitchedWhileBlocksRun)
{
    StrevikAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 }, faults { 0 }, restores { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 512);

        for (int block = 0, position = 0; running.load (relaxed); ++block)
        {
            const auto numSamples = blockSizes[(size_t) block % std::size (blockSizes)];
            buffer.setSize (2, numSamples, false, false, true);

            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (0, i, inputAt (position + i)), buffer.setSample (1, i, -inputAt (position + i));

            {
                const juce::ScopedLock callbackLock (processor.getCallbackLock());
                juce::MidiBuffer midi;
                processor.processBlock (buffer, midi);
            }

            // A ceiling of at most 0 dB and a Post Gain of at most +6 dB, and
            // a little overshoot from the filters without the hold: the tone,
            // 3 at Pre Gain +6 dB and 6 after Post Gain, stays below unless
            // it is clipped.
            for (int i = 0; i < numSamples; ++i)
                for (int channel = 0; channel < 2; ++channel)
                    if (! (std::abs (buffer.getSample (channel, i)) < 2.5f))
                        ++faults;

            if (! (processor.clipAmount.load (relaxed) >= 0.0f && processor.clipAmount.load (relaxed) < 4.0f))
                ++faults;

            position += numSamples;
            ++blocks;
        }
    });

    std::thread hostParameters ([&]
    {
        for (int n = 0; running.load (relaxed); ++n)
        {
            processor.setParameter (preGainParam, n % 2 == 0 ? 6.0f : 0.0f);
            processor.setParameter (ceilingParam, n % 3 == 0 ? -6.0f : 0.0f);
            processor.setParameter (postGainParam, n % 5 == 0 ? 6.0f : 0.0f);
            std::this_thread::yield();
        }
    });

    std::thread stateRestorer ([&]
    {
        const juce::MemoryBlock states[] { stateWithOversampling ("8"), stateWithOversampling ("1"), stateWithOversampling ("2") };

        for (int n = 0; running.load (relaxed); ++n)
        {
            processor.setStateInformation (states[n % 3].getData(), (int) states[n % 3].getSize());
            ++restores;
            std::this_thread::sleep_for (std::chrono::milliseconds (3));
        }
    });

    const int factors[] = { 2, 16, 1, 4, 8 };

    for (int n = 0; n < runMilliseconds / 2; ++n)
    {
        processor.setSetting (oversamplingSetting, factors[n % 5]);
        processor.setSetting (renderOversamplingSetting, n % 7 == 0 ? 32 : 0);
        processor.setSetting (holdCeilingSetting, n % 3 == 0 ? 0 : 1);
        processor.setNonRealtime (n % 11 == 0);
        processor.setParameter (cutParam, n % 4 == 0 ? 1.0f : 0.0f);
        runMessageLoopFor (2);
    }

    running = false;

    for (auto* thread : { &audio, &hostParameters, &stateRestorer })
        thread->join();

    EXPECT_GT (blocks.load(), 0);
    EXPECT_GT (restores.load(), 0);
    EXPECT_EQ (faults.load(), 0);
}
