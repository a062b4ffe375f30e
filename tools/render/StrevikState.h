#pragma once

#include "processor/parameters/Settings.h"

#include <juce_core/juce_core.h>

// What this tool knows of the Strevik plug-in's saved-state block: which
// element holds each parameter, and the values the engine will work with.
namespace StrevikState
{
// The full name of the parameter a plug-in reports as reportedName (VST 2.4
// hosts see names cut to 15 characters), or an empty text for none of ours.
juce::String fullParameterName (const juce::String& reportedName);

// The error in a block read from a file, or an empty text for a usable one.
juce::String checkBlock (const juce::MemoryBlock& block);

// Replaces the text of the element that holds the named parameter.
void setParameterText (juce::MemoryBlock& block, const juce::String& fullName, const juce::String& valueText);

// The settings in a block that decide what the ceiling clips.
struct ClipSettings
{
    bool cut = false;
    float preGain = 0.0f;
    float ceiling = 0.0f;
};

ClipSettings clipSettings (const juce::MemoryBlock& block);

// The setting named so, in any letter case, or nullptr for none of ours.
const Setting* findSetting (const juce::String& name);

// A setting's value in a block, as the plug-in reads it: its default when the
// block does not hold one of its choices.
int settingValue (const juce::MemoryBlock& block, const Setting& setting);

// Replaces the setting's element, or adds it after the others.
void setSettingValue (juce::MemoryBlock& block, const Setting& setting, int value);

// The oversampling factor the plug-in renders with, as the block sets it.
int renderingOversampling (const juce::MemoryBlock& block);
}
