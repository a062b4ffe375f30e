#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The nine images the editor is drawn from. Any of them may be null when a
// skin file could not be decoded.
struct SkinImages
{
    juce::Image faceplate, preGainKnob, ceilingKnob, postGainKnob, agcOn, agcOff, cutOn, cutOff, clipLed;
};

// The per-user skin folder on the operating system of that name (as
// SystemStats::getOperatingSystemName gives it), or an empty File on a system
// that has none. The folder is only named here, never created.
juce::File skinFolderFor (const juce::String& operatingSystemName);

// True when the skin folder holds a file, not a directory, of that name.
bool skinFileExists (const juce::File& skinFolder, const juce::String& name);

// The compiled-in images, each replaced by its file from skinFolder where
// there is one. A file that cannot be decoded leaves its image null.
SkinImages loadSkinImages (const juce::File& skinFolder);

// The names of the files the editor looks for in a skin folder, in the order
// it reads them; any other file there is ignored.
juce::StringArray skinFileNames();

// A compiled-in image as the skin file that stands for it.
struct CompiledInSkinFile
{
    juce::String name;
    const void* data;
    size_t size;
};

// Every distinct compiled-in image once, under the first name the editor
// looks it up by ("knob.png" for the strip all three knobs share): a skin
// folder holding these files dresses the editor exactly as no folder does.
std::vector<CompiledInSkinFile> compiledInSkinFiles();
