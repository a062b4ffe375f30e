#include "HostedPlugin.h"
#include "PluginStateBlock.h"
#include "processor/engine/GainConversion.h"
#include "processor/parameters/Parameters.h"
#include "processor/state/SavedState.h"

#include <StrevikVersion.h>
#include <gtest/gtest.h>

// The built VST 3, loaded the way a JUCE host loads it.
class HostedVst3 : public testing::Test
{
protected:
    void SetUp() override
    {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> descriptions;
        format.findAllTypesForFile (descriptions, STREVIK_VST3_PATH);
        ASSERT_EQ (descriptions.size(), 1);

        juce::String error;
        plugin = format.createInstanceFromDescription (*descriptions.getFirst(), 48000.0, blockSize, error);
        ASSERT_NE (plugin, nullptr) << error;
    }

    void setCeilingThroughState (const juce::String& decibels)
    {
        const auto block = PluginStateBlock::read (*plugin);
        auto document = SavedState::readBlock (block.getData(), (int) block.getSize());
        ASSERT_NE (document, nullptr);

        auto* ceiling = document->getChildByName ("Ceiling");
        ASSERT_NE (ceiling, nullptr);
        ceiling->deleteAllTextElements();
        ceiling->addTextElement (decibels);

        juce::MemoryBlock changed;
        SavedState::writeBlock (*document, changed);
        ASSERT_TRUE (PluginStateBlock::write (*plugin, changed));
    }

    static constexpr int blockSize = 64;
    const juce::ScopedJuceInitialiser_GUI juceSystems;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST_F (HostedVst3, ShowsItsIdentityAndFiveParameters)
{
    const auto description = plugin->getPluginDescription();
    EXPECT_EQ (description.name, "Strevik");
    EXPECT_EQ (description.manufacturerName, "Wexmoor");
    EXPECT_EQ (description.version, StrevikVersion::text);

    const auto& parameters = plugin->getParameters();
    ASSERT_EQ (parameters.size(), (int) parameterTable.size());

    for (int i = 0; i < parameters.size(); ++i)
        EXPECT_EQ (parameters[i]->getName (100), parameterTable[(size_t) i].name);
}

TEST_F (HostedVst3, TakesAValueInDecibelsThroughItsState)
{
    setCeilingThroughState ("-6");

    EXPECT_EQ (plugin->getParameters()[2]->getCurrentValueAsText(), "-6");

    const auto block = PluginStateBlock::read (*plugin);
    const auto document = SavedState::readBlock (block.getData(), (int) block.getSize());
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getChildElementAllSubText ("Ceiling", {}), "-6");
}

TEST_F (HostedVst3, ClipsABlockAtTheCeilingSetThroughItsState)
{
    setCeilingThroughState ("-6");
    plugin->prepareToPlay (48000.0, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);

    for (int i = 0; i < blockSize; ++i)
    {
        buffer.setSample (0, i, 1.6f * std::sin ((float) i * 0.3f));
        buffer.setSample (1, i, -0.02f * (float) i);
    }

    const juce::AudioBuffer<float> input (buffer);
    juce::MidiBuffer midi;
    plugin->processBlock (buffer, midi);

    const auto ceilingGain = decibelsToGain (-6.0f);
    const auto autoGain = (float) decibelsToGain (6.0 * 0.4);
    const auto postGain = decibelsToGain (-0.01f);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
        {
            const auto clipped = juce::jlimit (-ceilingGain, ceilingGain, input.getSample (channel, i));
            EXPECT_EQ (buffer.getSample (channel, i), (clipped * autoGain) * postGain) << "channel " << channel << ", sample " << i;
        }

    plugin->releaseResources();
}
