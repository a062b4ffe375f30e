#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The plug-in as the user set it up: which file to load, and the saved-state
// block that carries the parameter values into every instance. Values travel
// through the state because a VST 3 host can only send values from 0 to 1,
// while the plug-in takes them in their own units.
class PluginSetup
{
public:
    // Loads the plug-in once, starts from startState when it is not empty,
    // applies every "Name=value" setting and checks that the plug-in reports
    // the values back. Returns the error, or an empty text.
    juce::String prepare (const juce::File& plugin, const juce::MemoryBlock& startState, const juce::StringArray& settings);

    const juce::MemoryBlock& stateBlock() const noexcept { return state; }

    // A new, prepared instance with the settings, for one or two channels.
    std::unique_ptr<juce::AudioPluginInstance> createInstance (double sampleRate, int blockSize, int numChannels,
                                                               juce::String& error) const;

private:
    juce::File pluginFile;
    juce::MemoryBlock state;
};
