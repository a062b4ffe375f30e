/*
 * Settles one state block for the plug-in and puts it into every instance made for rendering.
 * prepare works on an instance of its own, which is gone when it returns; what remains is the
 * plug-in's file and the block. createInstance loads a new instance from these two, so prepare has
 * to succeed first.
 */
#include "PluginSetup.h"

#include "HostedPlugin.h"
#include "ParameterSettings.h"
#include "PluginStateBlock.h"
#include "StrevikState.h"

namespace
{
// Used only to load the instance in prepare, which processes no audio; rendering instances get
// their own rate and block size.
constexpr double setupSampleRate = 44100.0;
constexpr int setupBlockSize = 512;

// The hosted plug-in as --set reaches it.
class HostedTarget final : public ParameterSettings::Target
{
public:
    explicit HostedTarget (juce::AudioPluginInstance& pluginToSet) : plugin (pluginToSet) {}

    juce::StringArray parameterNames() override
    {
        juce::StringArray names;

        for (auto* parameter : plugin.getParameters())
            names.add (parameter->getName (1024));

        return names;
    }

    bool takeState (const juce::MemoryBlock& block) override  { return PluginStateBlock::write (plugin, block); }
    // The index must be a position in parameterNames, since the array gives a null pointer for any
    // other.
    juce::String valueText (int index) override                { return plugin.getParameters()[index]->getCurrentValueAsText(); }
    juce::MemoryBlock state() override                         { return PluginStateBlock::read (plugin); }

private:
    juce::AudioPluginInstance& plugin;
};
}

juce::String PluginSetup::prepare (const juce::File& plugin, const juce::MemoryBlock& startState, const juce::StringArray& settings)
{
    pluginFile = plugin;

    juce::String error;
    auto instance = HostedPlugin::load (pluginFile, setupSampleRate, setupBlockSize, error);

    if (instance == nullptr)
        return "the plug-in did not load: " + error;

    state = startState.isEmpty() ? PluginStateBlock::read (*instance) : startState;

    // Covers both sources of the block. It has to come before apply, because the StrevikState
    // setters leave a block they cannot read unchanged without reporting it.
    if (StrevikState::checkBlock (state).isNotEmpty())
        return "the plug-in " + pluginFile.getFileName() + " has no saved state that this tool knows";

    HostedTarget target (*instance);

    if (auto problem = ParameterSettings::apply (settings, state, target); problem.isNotEmpty())
        return problem;

    // Keeps the plug-in's own version of the state after the settings went in, so a saved state
    // and each later instance start from what it really holds.
    state = PluginStateBlock::read (*instance);
    return {};
}

std::unique_ptr<juce::AudioPluginInstance> PluginSetup::createInstance (double sampleRate, int blockSize, int numChannels,
                                                                        juce::String& error) const
{
    auto instance = HostedPlugin::load (pluginFile, sampleRate, blockSize, error);

    if (instance == nullptr)
        return {};

    const auto channels = juce::AudioChannelSet::canonicalChannelSet (numChannels);
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (channels);
    layout.outputBuses.add (channels);

    if (! instance->setBusesLayout (layout))
    {
        error = "the plug-in does not take " + juce::String (numChannels) + "-channel audio";
        return {};
    }

    if (! PluginStateBlock::write (*instance, state))
    {
        error = "the plug-in does not take a saved state";
        return {};
    }

    // Layout, state and the offline flag are all set before prepareToPlay, so the plug-in knows
    // them when it sets itself up.
    instance->setNonRealtime (true);
    instance->prepareToPlay (sampleRate, blockSize);
    return instance;
}
