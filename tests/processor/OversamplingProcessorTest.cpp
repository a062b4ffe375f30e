#include "StereoRuns.h"
#include "processor/oversampling/OversampledClipper.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace StereoRuns;

TEST (OversamplingProcessor, ReportsEachFactorsLatencyAndNoneAt1x)
{
    StrevikAudioProcessor processor;
    EXPECT_EQ (processor.getLatencySamples(), 0);

    for (const auto factor : playbackFactors)
    {
        processor.setSetting (oversamplingSetting, factor);
        EXPECT_EQ (processor.getLatencySamples(), OversampledClipper::latencySamples (factor, 48000.0)) << factor << "x";
        EXPECT_LE (processor.getLatencySamples(), 64) << factor << "x";
    }

    processor.setSetting (holdCeilingSetting, 0);
    EXPECT_EQ (processor.getLatencySamples(), OversampledClipper::latencySamples (16, 48000.0));

    processor.setSetting (oversamplingSetting, 1);
    EXPECT_EQ (processor.getLatencySamples(), 0);
}

// While the host renders offline, the render factor applies, unless it is 0.
TEST (OversamplingProcessor, RenderingOfflineTakesTheRenderFactor)
{
    StrevikAudioProcessor processor;
    processor.setSetting (oversamplingSetting, 2);
    processor.setSetting (renderOversamplingSetting, 32);
    EXPECT_EQ (processor.getLatencySamples(), OversampledClipper::latencySamples (2, 48000.0));

    processor.setNonRealtime (true);
    EXPECT_EQ (processor.getLatencySamples(), OversampledClipper::latencySamples (32, 48000.0));

    processor.setSetting (renderOversamplingSetting, 0);
    EXPECT_EQ (processor.getLatencySamples(), OversampledClipper::latencySamples (2, 48000.0));

    processor.setSetting (renderOversamplingSetting, 1);
    EXPECT_EQ (processor.getLatencySamples(), 0);

    processor.setNonRealtime (false);
    EXPECT_EQ (processor.getLatencySamples(), OversampledClipper::latencySamples (2, 48000.0));
}

// The tail a host is told of is the ring after the latency, in whole samples
// whether the host rounds its product with the rate or truncates it: after
// the input's last sound, the latency and the tail, the output is silence,
// and an impulse rings to within a few samples of it.
TEST (OversamplingProcessor, TheTailIsWhereTheRingEnds)
{
    EXPECT_EQ (processorAt (1)->getTailLengthSeconds(), 0.0);

    for (const auto factor : { 2, 4, 8, 16, 32 })
    {
        auto processor = processorAt (factor == 32 ? 2 : factor);
        processor->setSetting (renderOversamplingSetting, factor == 32 ? 32 : 0);
        processor->setNonRealtime (factor == 32);
        processor->prepareToPlay (sampleRate, blockSize);

        const auto tailSamples = processor->getTailLengthSeconds() * sampleRate;
        const auto tail = (int) tailSamples;
        EXPECT_EQ (tail, (int) std::lround (tailSamples)) << factor << "x";
        EXPECT_GT (tail, 0) << factor << "x";
        const auto end = processor->getLatencySamples() + tail;

        constexpr int lastSound = 3 * blockSize;

        for (const auto loud : { true, false })
        {
            auto [left, right] = SoundBounds::endingInAnImpulse (lastSound, numBlocks * blockSize, loud);
            processor->reset();
            const auto output = run (*processor, Stereo { std::move (left), std::move (right) });
            const auto lastOut = SoundBounds::lastSoundIn (output.left, output.right);

            EXPECT_LE (lastOut - lastSound, end) << factor << "x";

            // Below the ceiling nothing is clipped, so the corner corrections'
            // reach past the filters' (3 samples at most) is not used.
            if (! loud)
            {
                EXPECT_GE (lastOut - lastSound, end - 5) << factor << "x";
            }
        }
    }
}

TEST (OversamplingProcessor, RestoredSettingsReportTheirLatency)
{
    const auto writer = processorAt (8);
    juce::MemoryBlock state;
    writer->getStateInformation (state);

    StrevikAudioProcessor reader;
    reader.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (reader.getLatencySamples(), OversampledClipper::latencySamples (8, 48000.0));
}

// Cut delays the signal as much as the clip does, so pressing it never moves
// the track in time.
TEST (OversamplingProcessor, CutDelaysTheInputByTheLatency)
{
    for (const auto factor : playbackFactors)
    {
        auto processor = processorAt (factor);
        processor->setParameter (cutParam, 1.0f);
        const auto input = noise (numBlocks * blockSize);
        const auto output = run (*processor, input);
        const auto latency = (size_t) processor->getLatencySamples();

        for (size_t i = 0; i < input.left.size(); ++i)
        {
            ASSERT_EQ (output.left[i], i < latency ? 0.0f : input.left[i - latency]) << factor << "x, sample " << i;
            ASSERT_EQ (output.right[i], i < latency ? 0.0f : input.right[i - latency]) << factor << "x, sample " << i;
        }
    }
}

// When Cut is released, or the factor or the ceiling hold changes, the clip
// goes on exactly as if it had been running at its new setting all along, on
// noise and on a steady tone, whose held gain is steady.
TEST (OversamplingProcessor, AfterAChangeTheClipGoesOnAsIfItHadRunAllAlong)
{
    constexpr int length = numBlocks * blockSize;
    constexpr int changeBlock = 6, compareFrom = changeBlock * blockSize;
    static_assert (compareFrom + OversampledClipper::memory < length, "the 1x start is compared once its memory has passed");

    Stereo tone { std::vector<float> ((size_t) length), {} };

    for (size_t i = 0; i < tone.left.size(); ++i)
        tone.left[i] = 0.9f * (float) std::sin (2.0 * M_PI * 4567.0 * (double) i / sampleRate);

    tone.right = tone.left;
    auto swelling = noise (length, 11);

    for (size_t i = 0; i < swelling.left.size(); ++i)
    {
        const auto swell = 0.6f + 0.4f * (float) std::sin (2.0 * M_PI * (double) i / 1500.0);
        swelling.left[i] *= swell;
        swelling.right[i] *= swell;
    }

    struct Input
    {
        const char* name;
        Stereo signal;
    };

    const Input inputs[] = { { "noise", noise (length) }, { "tone", tone }, { "swelling noise", swelling } };

    struct Change
    {
        const char* name;
        int startFactor, endFactor, endHold;
        std::function<void (StrevikAudioProcessor&, int block)> apply;
    };

    const Change changes[] = {
        { "Cut released", 4, 4, 1, [] (StrevikAudioProcessor& p, int block) { p.setParameter (cutParam, block < changeBlock ? 1.0f : 0.0f); } },
        { "2x to 8x", 2, 8, 1, [] (StrevikAudioProcessor& p, int block) { if (block == changeBlock) p.setSetting (oversamplingSetting, 8); } },
        { "16x to 2x", 16, 2, 1, [] (StrevikAudioProcessor& p, int block) { if (block == changeBlock) p.setSetting (oversamplingSetting, 2); } },
        { "1x to 4x", 1, 4, 1, [] (StrevikAudioProcessor& p, int block) { if (block == changeBlock) p.setSetting (oversamplingSetting, 4); } },
        { "hold on to off", 4, 4, 0, [] (StrevikAudioProcessor& p, int block) { p.setSetting (holdCeilingSetting, block < changeBlock ? 1 : 0); } },
        { "hold off to true peak", 8, 8, 2, [] (StrevikAudioProcessor& p, int block) { p.setSetting (holdCeilingSetting, block < changeBlock ? 0 : 2); } },
    };

    for (const auto& input : inputs)
    {
        for (const auto& change : changes)
        {
            auto continuous = processorAt (change.endFactor);
            auto changed = processorAt (change.startFactor);
            continuous->setSetting (holdCeilingSetting, change.endHold);

            const auto expected = run (*continuous, input.signal);
            const auto actual = run (*changed, input.signal, [&] (int block) { change.apply (*changed, block); });

            if (change.startFactor == 1)
            {
                // From 1x the clip starts from silence: it agrees once what it
                // missed has left its memory.
                EXPECT_FALSE (from (actual, compareFrom) == from (expected, compareFrom)) << input.name << ", " << change.name;
                EXPECT_TRUE (from (actual, compareFrom + OversampledClipper::memory) == from (expected, compareFrom + OversampledClipper::memory))
                    << input.name << ", " << change.name;
                continue;
            }

            EXPECT_TRUE (from (actual, compareFrom) == from (expected, compareFrom)) << input.name << ", " << change.name;
        }
    }
}

TEST (OversamplingProcessor, MonoPassesUntouchedWithoutLatency)
{
    StrevikAudioProcessor processor;
    processor.setSetting (oversamplingSetting, 4);
    ASSERT_TRUE (processor.setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::mono() } }));
    processor.prepareToPlay (48000.0, blockSize);
    EXPECT_EQ (processor.getLatencySamples(), 0);

    auto samples = noise (blockSize).left;
    const auto input = samples;
    float* channels[] = { samples.data() };
    juce::AudioBuffer<float> buffer (channels, 1, blockSize);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    EXPECT_EQ (samples, input);
}

// A host may hand both channels in the same memory: the right channel's
// result is what stays, as processing pair by pair would leave it.
TEST (OversamplingProcessor, ChannelsInTheSameMemoryGiveTheRightChannelsResult)
{
    const auto input = noise (numBlocks * blockSize);
    auto separate = processorAt (4);
    const auto expected = run (*separate, Stereo { input.right, input.right });

    auto shared = processorAt (4);
    auto samples = input.right;
    juce::MidiBuffer midi;

    for (int block = 0; block < numBlocks; ++block)
    {
        float* channels[] = { samples.data() + block * blockSize, samples.data() + block * blockSize };
        juce::AudioBuffer<float> buffer (channels, 2, blockSize);
        shared->processBlock (buffer, midi);
    }

    EXPECT_EQ (samples, expected.right);
}

// Back at 1x the engine is the formula again from the first block.
TEST (OversamplingProcessor, BackAt1xTheFormulaHoldsAtOnce)
{
    const auto input = noise (numBlocks * blockSize);
    auto plain = processorAt (1);
    auto switched = processorAt (8);

    const auto expected = run (*plain, input);
    const auto actual = run (*switched, input, [&] (int block) { if (block == 4) switched->setSetting (oversamplingSetting, 1); });
    EXPECT_TRUE (from (actual, 4 * blockSize) == from (expected, 4 * blockSize));
}

// Settings and Cut changed between blocks: the audio thread allocates nothing.
TEST (OversamplingProcessor, ChangesBetweenBlocksAllocateNothing)
{
    auto processor = processorAt (2);
    auto signal = noise (blockSize);
    juce::MidiBuffer midi;
    int allocations = 0;
    const int factors[] = { 2, 16, 1, 8, 4, 2, 1, 16 };

    for (int round = 0; round < 32; ++round)
    {
        processor->setSetting (oversamplingSetting, factors[round % 8]);
        processor->setSetting (holdCeilingSetting, round % 3);
        processor->setParameter (cutParam, round % 5 == 0 ? 1.0f : 0.0f);

        float* channels[] = { signal.left.data(), signal.right.data() };
        juce::AudioBuffer<float> buffer (channels, 2, blockSize);
        const ScopedAllocationCount count;
        processor->processBlock (buffer, midi);
        allocations += count.allocations();
    }

    EXPECT_EQ (allocations, 0);
}

// What a host is told is where the sound comes out, at every rate: prepared
// as a host prepares it (the rate first, then prepareToPlay), the processor
// reports the latency of that rate's filters, and an impulse below the
// ceiling peaks exactly that much later.
TEST (OversamplingProcessor, ReportsTheLatencyAtWhichAnImpulsePeaksAtEachRate)
{
    for (const auto rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        for (const auto factor : playbackFactors)
        {
            StrevikAudioProcessor processor;
            processor.setSetting (oversamplingSetting, factor);
            processor.setRateAndBufferSizeDetails (rate, blockSize);
            processor.prepareToPlay (rate, blockSize);
            EXPECT_EQ (processor.getLatencySamples(), OversampledClipper::latencySamples (factor, rate)) << factor << "x at " << rate << " Hz";

            Stereo impulse { std::vector<float> (2 * blockSize), std::vector<float> (2 * blockSize) };
            impulse.left[100] = 0.25f;
            impulse.right[100] = -0.25f;
            const auto output = run (processor, impulse);
            const auto peak = std::max_element (output.left.begin(), output.left.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); });
            EXPECT_EQ (peak - output.left.begin(), 100 + processor.getLatencySamples()) << factor << "x at " << rate << " Hz";
        }
}
