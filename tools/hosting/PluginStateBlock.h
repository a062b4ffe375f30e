#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The state block that a JUCE plug-in writes in its own getStateInformation,
// reached from the host side of either format: a VST 2.4 plug-in hands it over
// unchanged as its chunk; a VST 3 plug-in built to replace its VST 2.4 version
// carries it in its component state behind a VST 2.4 bank header.
namespace PluginStateBlock
{
// The block, or an empty one when the plug-in offers none in a form known here.
juce::MemoryBlock read (juce::AudioPluginInstance& plugin);

// Hands the block to the plug-in; false when it cannot be delivered.
bool write (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& block);
}
