#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Loads a plug-in file, a VST 3 bundle or a VST 2.4 shared object, through
// JUCE's hosting classes. Call on the message thread: both formats need a
// MessageManager there (a juce::ScopedJuceInitialiser_GUI), but no display.
namespace HostedPlugin
{
// The first plug-in in the file, or nullptr with the reason in error.
std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& pluginFile,
                                                 double sampleRate,
                                                 int blockSize,
                                                 juce::String& error);
}
