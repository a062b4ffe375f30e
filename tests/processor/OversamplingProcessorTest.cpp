#include "processor/oversampling/OversampledClipper.h"
#include "support/AllocationCounter.h"
#include "support/ParameterValues.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
constexpr int blockSize = 256;
constexpr int numBlocks = 16;
constexpr int playbackFactors[] = { 2, 4, 8, 16 };

struct Stereo
{
    std::vector<float> left, right;

    bool operator== (const Stereo& other) const
    {
        return std::memcmp (left.data(), other.left.data(), left.size() * sizeof (float)) == 0
            && std::memcmp (right.data(), other.right.data(), right.size() * sizeof (float)) == 0;
    }
};

// Loud noise in different channels, so that every block clips.
Stereo noise (int length, unsigned seed = 7)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> sample (-1.5f, 1.5f);
    Stereo signal { std::vector<float> ((size_t) length), std::vector<float> ((size_t) length) };

    for (int i = 0; i < length; ++i)
    {
        signal.left[(size_t) i] = sample (random);
        signal.right[(size_t) i] = sample (random);
    }

    return signal;
}

// A processor at the factor, prepared as a host does, with a ceiling to clip at.
std::unique_ptr<StrevikAudioProcessor> processorAt (int factor)
{
    auto processor = std::make_unique<StrevikAudioProcessor>();
    processor->setParameter (ceilingParam, -6.0f);
    processor->setSetting (oversamplingSetting, factor);
    processor->prepareToPlay (48000.0, blockSize);
    return processor;
}

// Runs the signal through in blocks; before block b, beforeBlock (b) may
// change the processor.
template <typename BeforeBlock>
Stereo run (StrevikAudioProcessor& processor, Stereo signal, BeforeBlock&& beforeBlock)
{
    juce::MidiBuffer midi;

    for (int block = 0; block * blockSize < (int) signal.left.size(); ++block)
    {
        beforeBlock (block);
        float* channels[] = { signal.left.data() + block * blockSize, signal.right.data() + block * blockSize };
        juce::AudioBuffer<float> buffer (channels, 2, blockSize);
        processor.processBlock (buffer, midi);
    }

    return signal;
}

Stereo run (StrevikAudioProcessor& processor, const Stereo& signal)
{
    return run (processor, signal, [] (int) {});
}

Stereo from (const Stereo& signal, int sample)
{
    return { { signal.left.begin() + sample, signal.left.end() }, { signal.right.begin() + sample, signal.right.end() } };
}
}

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
// goes on exactly as if it had been running at its new setting all along.
TEST (OversamplingProcessor, AfterAChangeTheClipGoesOnAsIfItHadRunAllAlong)
{
    const auto input = noise (numBlocks * blockSize);
    constexpr int changeBlock = 6, compareFrom = changeBlock * blockSize;

    struct Change
    {
        const char* name;
        int startFactor, endFactor;
        std::function<void (StrevikAudioProcessor&, int block)> apply;
    };

    const Change changes[] = {
        { "Cut released", 4, 4, [] (StrevikAudioProcessor& p, int block) { p.setParameter (cutParam, block < changeBlock ? 1.0f : 0.0f); } },
        { "2x to 8x", 2, 8, [] (StrevikAudioProcessor& p, int block) { if (block == changeBlock) p.setSetting (oversamplingSetting, 8); } },
        { "16x to 2x", 16, 2, [] (StrevikAudioProcessor& p, int block) { if (block == changeBlock) p.setSetting (oversamplingSetting, 2); } },
        { "1x to 4x", 1, 4, [] (StrevikAudioProcessor& p, int block) { if (block == changeBlock) p.setSetting (oversamplingSetting, 4); } },
        { "hold on to off", 4, 4, [] (StrevikAudioProcessor& p, int block) { p.setSetting (holdCeilingSetting, block < changeBlock ? 1 : 0); } },
    };

    for (const auto& change : changes)
    {
        auto continuous = processorAt (change.endFactor);
        auto changed = processorAt (change.startFactor);

        if (std::string (change.name) == "hold on to off")
            continuous->setSetting (holdCeilingSetting, 0);

        const auto expected = run (*continuous, input);
        const auto actual = run (*changed, input, [&] (int block) { change.apply (*changed, block); });

        if (change.startFactor == 1)
        {
            // From 1x the clip starts from silence: it agrees once what it
            // missed has left its memory.
            EXPECT_FALSE (from (actual, compareFrom) == from (expected, compareFrom)) << change.name;
            EXPECT_TRUE (from (actual, compareFrom + blockSize) == from (expected, compareFrom + blockSize)) << change.name;
            continue;
        }

        EXPECT_TRUE (from (actual, compareFrom) == from (expected, compareFrom)) << change.name;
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

// Every restart forgets the past: after loud noise, prepareToPlay (at the
// same rate or another), reset(), or releaseResources() and prepareToPlay
// again, silent input gives exact silence from the first sample, at every
// factor, with Cut off and on.
TEST (OversamplingProcessor, EveryRestartStartsFromSilence)
{
    struct Restart
    {
        const char* name;
        std::function<void (StrevikAudioProcessor&)> apply;
    };

    const Restart restarts[] = {
        { "prepareToPlay", [] (StrevikAudioProcessor& p) { p.prepareToPlay (48000.0, blockSize); } },
        { "prepareToPlay at 44.1 kHz", [] (StrevikAudioProcessor& p) { p.prepareToPlay (44100.0, blockSize); } },
        { "reset", [] (StrevikAudioProcessor& p) { p.reset(); } },
        { "releaseResources", [] (StrevikAudioProcessor& p) { p.releaseResources(); p.prepareToPlay (48000.0, blockSize); } },
    };

    const Stereo silence { std::vector<float> (4 * blockSize), std::vector<float> (4 * blockSize) };

    for (const auto& restart : restarts)
        for (const auto factor : playbackFactors)
            for (const auto cutOn : { false, true })
            {
                auto processor = processorAt (factor);
                processor->setParameter (cutParam, cutOn ? 1.0f : 0.0f);
                run (*processor, noise (4 * blockSize));
                restart.apply (*processor);
                const auto output = run (*processor, silence);
                const auto sounding = std::count_if (output.left.begin(), output.left.end(), [] (float sample) { return sample != 0.0f; });
                EXPECT_TRUE (output == silence) << restart.name << ", " << factor << "x, Cut " << (cutOn ? "on" : "off") << ": " << sounding
                                                << " samples of the left channel not silent";
            }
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
