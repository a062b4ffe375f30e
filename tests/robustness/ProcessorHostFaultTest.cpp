#include "support/LiteralProcessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace
{
// What a host does to the processor before it hands over a block.
using HostSteps = std::function<void (juce::AudioProcessor&)>;

struct FaultCase
{
    const char* name;
    int configuredChannels, bufferChannels, numSamples;
    HostSteps before;
};

void PrintTo (const FaultCase& fault, std::ostream* out) { *out << fault.name; }

void prepare (juce::AudioProcessor& p)  { p.prepareToPlay (48000.0, 64); }
void release (juce::AudioProcessor& p)  { p.releaseResources(); }

HostSteps inOrder (std::initializer_list<void (*) (juce::AudioProcessor&)> steps)
{
    std::vector<void (*) (juce::AudioProcessor&)> list (steps);
    return [list] (juce::AudioProcessor& p) { for (auto* step : list) step (p); };
}

void fillWithTestSignal (juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, 1.8f * std::sin (0.01f * (float) (i + 1) * (float) (channel + 1)));
}

// A processor clipping hard, with the clip indicator and update flag set to
// values the engine would never leave, so that any write to them shows.
void setUp (StrevikAudioProcessor& processor, int configuredChannels)
{
    processor.setPlayConfigDetails (configuredChannels, configuredChannels, 44100.0, 512);
    processor.setParameter (preGainParam, 6.0f);
    processor.setParameter (ceilingParam, -3.0f);
    processor.clipAmount = 123.0f;
    processor.uiNeedsUpdate = false;
}

class HostFault : public ::testing::TestWithParam<FaultCase> {};
}

// The real processor against the literal engine on a twin: every channel of
// the buffer, the clip indicator and the update flag agree bit for bit, so
// channels from 2 upwards are untouched and a mono configuration passes audio.
TEST_P (HostFault, BlockComesOutAsTheFormulaSays)
{
    const auto& fault = GetParam();
    StrevikAudioProcessor processor, twin;
    setUp (processor, fault.configuredChannels);
    setUp (twin, fault.configuredChannels);

    if (fault.before)
        fault.before (processor);

    juce::AudioBuffer<float> buffer (fault.bufferChannels, fault.numSamples);
    fillWithTestSignal (buffer);
    juce::AudioBuffer<float> expected (buffer);

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    literal::processBlock (twin, expected);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        EXPECT_EQ (std::memcmp (buffer.getReadPointer (channel), expected.getReadPointer (channel),
                                sizeof (float) * (size_t) buffer.getNumSamples()), 0) << "channel " << channel;

    EXPECT_EQ (processor.clipAmount.load(), twin.clipAmount.load());
    EXPECT_EQ (processor.uiNeedsUpdate.load(), twin.uiNeedsUpdate.load());

    for (int index = 0; index < totalNumParams; ++index)
        EXPECT_EQ (processor.getParameter (index), twin.getParameter (index)) << "parameter " << index;
}

INSTANTIATE_TEST_SUITE_P (Blocks, HostFault, ::testing::Values (
    FaultCase { "ProcessedBeforePrepare", 2, 2, 512, {} },
    FaultCase { "ZeroSamples", 2, 2, 0, inOrder ({ prepare }) },
    FaultCase { "HugeBlock", 2, 2, 65536, inOrder ({ prepare }) },
    FaultCase { "MoreBufferChannelsThanConfigured", 2, 6, 256, inOrder ({ prepare }) },
    FaultCase { "MonoConfiguration", 1, 1, 256, inOrder ({ prepare }) },
    FaultCase { "MonoConfigurationStereoBuffer", 1, 2, 256, inOrder ({ prepare }) },
    FaultCase { "ReleasedBeforePrepared", 2, 2, 256, inOrder ({ release, prepare }) },
    FaultCase { "ReleasedOnly", 2, 2, 256, inOrder ({ release, release }) },
    FaultCase { "PreparedTwice", 2, 2, 256, inOrder ({ prepare, prepare }) },
    FaultCase { "PreparedReleasedPrepared", 2, 2, 256, inOrder ({ prepare, release, prepare, release }) }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

// A host that hands over fewer channels than it configured gets its buffer
// back as it was, not a write through a missing channel.
TEST (HostFaultBuffers, FewerBufferChannelsThanConfiguredAreLeftAlone)
{
    StrevikAudioProcessor processor;
    setUp (processor, 2);

    juce::AudioBuffer<float> buffer (1, 256);
    fillWithTestSignal (buffer);
    const juce::AudioBuffer<float> original (buffer);

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    EXPECT_EQ (std::memcmp (buffer.getReadPointer (0), original.getReadPointer (0), sizeof (float) * 256), 0);
    EXPECT_EQ (processor.clipAmount.load(), 123.0f);
    EXPECT_FALSE (processor.uiNeedsUpdate.load());
}

// A host restoring its project between two blocks: the next block uses the
// restored values, and nothing earlier lingers in the engine.
TEST (HostFaultState, StateRestoredBetweenBlocksAppliesToTheNextBlock)
{
    StrevikAudioProcessor processor, restoredTwin, source;
    source.setParameter (preGainParam, -12.0f);
    source.setParameter (ceilingParam, -1.5f);
    source.setParameter (autoGainParam, 0.0f);
    juce::MemoryBlock state;
    source.getStateInformation (state);

    juce::AudioBuffer<float> buffer (2, 128);
    juce::MidiBuffer midi;
    fillWithTestSignal (buffer);
    processor.processBlock (buffer, midi);

    processor.setStateInformation (state.getData(), (int) state.getSize());
    restoredTwin.setStateInformation (state.getData(), (int) state.getSize());

    fillWithTestSignal (buffer);
    juce::AudioBuffer<float> expected (buffer);
    processor.processBlock (buffer, midi);
    literal::processBlock (restoredTwin, expected);

    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ (std::memcmp (buffer.getReadPointer (channel), expected.getReadPointer (channel), sizeof (float) * 128), 0);
}
