#include "processor/StrevikAudioProcessor.h"
#include "processor/oversampling/OversamplingPath.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr auto relaxed = std::memory_order_relaxed;

int latencyAt (int factor)
{
    return factor > 1 ? OversamplingPath::latencySamples (factor, sampleRate) : 0;
}

juce::MemoryBlock stateWith (int playbackFactor, int renderFactor)
{
    StrevikAudioProcessor writer;
    writer.setSetting (oversamplingSetting, playbackFactor);
    writer.setSetting (renderOversamplingSetting, renderFactor);
    juce::MemoryBlock block;
    writer.getStateInformation (block);
    return block;
}

// The threads the processor tells of a latency change on, as the framework's
// clients hear of it.
struct LatencyChanges final : juce::AudioProcessorListener
{
    std::atomic<int> count { 0 }, onOtherThreads { 0 };

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (! details.latencyChanged)
            return;

        ++count;

        if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
            ++onOtherThreads;
    }
};

void processSilence (StrevikAudioProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}
}

// A client sets the process mode on the audio thread before a block: the
// latency the host reads changes only once the message thread has told the
// host of it, and the render factor applies to that very block. Set while
// processing is not prepared (as a host sets up), it is reported at once.
TEST (LatencyThreads, AModeChangeOnTheAudioThreadIsReportedFromTheMessageThread)
{
    StrevikAudioProcessor processor;
    processor.setSetting (oversamplingSetting, 2);
    processor.setSetting (renderOversamplingSetting, 16);
    LatencyChanges changes;
    processor.addListener (&changes);
    processor.prepareToPlay (sampleRate, 256);
    ASSERT_EQ (processor.getLatencySamples(), latencyAt (2));

    int latencyRightAfter = -1;

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        processor.setNonRealtime (true);
        processSilence (processor, buffer);
        latencyRightAfter = processor.getLatencySamples();
    });
    audio.join();

    EXPECT_EQ (latencyRightAfter, latencyAt (2));
    EXPECT_EQ (changes.count.load(), 0);

    runMessageLoopFor (200);
    EXPECT_EQ (processor.getLatencySamples(), latencyAt (16));
    EXPECT_EQ (changes.count.load(), 1);
    EXPECT_EQ (changes.onOtherThreads.load(), 0);

    processor.releaseResources();
    processor.setNonRealtime (false);
    EXPECT_EQ (processor.getLatencySamples(), latencyAt (2));
    processor.removeListener (&changes);
}

// The audio thread reads the latency after every block, as the LV2 client
// does for its latency port, and switches the process mode, while a host's
// thread restores states and the message thread changes the settings and
// tells the host. Every latency read is one of a mode's, and the one left is
// that of the last settings and mode. (Under the thread sanitizer, a read of
// the latency that races its writes fails the test.)
TEST (LatencyThreads, LatencyReadOnTheAudioThreadWhileSettingsAndStatesChange)
{
    StrevikAudioProcessor processor;
    processor.prepareToPlay (sampleRate, 64);

    const std::set<int> latencies { latencyAt (1), latencyAt (2), latencyAt (4), latencyAt (8), latencyAt (16), latencyAt (32) };
    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 }, unknownLatencies { 0 }, restores { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 64);

        for (int block = 0; running.load (relaxed); ++block)
        {
            processor.setNonRealtime (block / 7 % 2 == 1);
            processSilence (processor, buffer);

            if (latencies.count (processor.getLatencySamples()) == 0)
                ++unknownLatencies;

            ++blocks;
        }

        processor.setNonRealtime (false);
    });

    std::thread stateRestorer ([&]
    {
        const juce::MemoryBlock states[] { stateWith (8, 32), stateWith (1, 4), stateWith (16, 0) };

        for (int n = 0; running.load (relaxed); ++n)
        {
            processor.setStateInformation (states[n % 3].getData(), (int) states[n % 3].getSize());
            ++restores;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    const int factors[] = { 2, 16, 1, 4, 8 };

    for (int n = 0; n < 250; ++n)
    {
        processor.setSetting (oversamplingSetting, factors[n % 5]);
        processor.setSetting (renderOversamplingSetting, n % 3 == 0 ? 32 : 0);
        runMessageLoopFor (2);
    }

    running = false;
    audio.join();
    stateRestorer.join();

    processor.setSetting (oversamplingSetting, 4);
    runMessageLoopFor (100);

    EXPECT_GT (blocks.load(), 0);
    EXPECT_GT (restores.load(), 0);
    EXPECT_EQ (unknownLatencies.load(), 0);
    EXPECT_EQ (processor.getLatencySamples(), latencyAt (4));
}
