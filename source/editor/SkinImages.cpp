#include "SkinImages.h"

#include <StrevikImageData.h>

#include <algorithm>

namespace
{
using Slot = juce::Image SkinImages::*;

struct CompiledInImage
{
    Slot slot;
    const char* data;
    int size;
};

// One knob strip serves all three knobs; the image cache decodes it once.
const CompiledInImage compiledInImages[] {
    { &SkinImages::faceplate,    StrevikImageData::faceplate_png,      StrevikImageData::faceplate_pngSize },
    { &SkinImages::preGainKnob,  StrevikImageData::knob_png,           StrevikImageData::knob_pngSize },
    { &SkinImages::ceilingKnob,  StrevikImageData::knob_png,           StrevikImageData::knob_pngSize },
    { &SkinImages::postGainKnob, StrevikImageData::knob_png,           StrevikImageData::knob_pngSize },
    { &SkinImages::agcOn,        StrevikImageData::switch_agc_on_png,  StrevikImageData::switch_agc_on_pngSize },
    { &SkinImages::agcOff,       StrevikImageData::switch_agc_off_png, StrevikImageData::switch_agc_off_pngSize },
    { &SkinImages::cutOn,        StrevikImageData::switch_cut_on_png,  StrevikImageData::switch_cut_on_pngSize },
    { &SkinImages::cutOff,       StrevikImageData::switch_cut_off_png, StrevikImageData::switch_cut_off_pngSize },
    { &SkinImages::clipLed,      StrevikImageData::clipping_led_png,   StrevikImageData::clipping_led_pngSize },
};

struct SkinFile
{
    const char* name;
    std::vector<Slot> slots;
};

// "knob.png" comes before the per-knob files, so a knob's own file wins.
const SkinFile skinFiles[] {
    { "faceplate.png",      { &SkinImages::faceplate } },
    { "switch_agc_on.png",  { &SkinImages::agcOn } },
    { "switch_agc_off.png", { &SkinImages::agcOff } },
    { "switch_cut_on.png",  { &SkinImages::cutOn } },
    { "switch_cut_off.png", { &SkinImages::cutOff } },
    { "knob.png",           { &SkinImages::preGainKnob, &SkinImages::ceilingKnob, &SkinImages::postGainKnob } },
    { "knob_pregain.png",   { &SkinImages::preGainKnob } },
    { "knob_ceiling.png",   { &SkinImages::ceilingKnob } },
    { "knob_postgain.png",  { &SkinImages::postGainKnob } },
    { "clipping_led.png",   { &SkinImages::clipLed } },
};
}

juce::File skinFolderFor (const juce::String& operatingSystemName)
{
    if (operatingSystemName.contains ("Mac"))
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                   .getChildFile ("Library/Application Support/Wexmoor/Strevik/Skins");

    if (operatingSystemName.contains ("Win"))
        return juce::File (juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getFullPathName()
                           + "\\Wexmoor\\Strevik\\Skins\\");

    if (operatingSystemName.contains ("Linux"))
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                   .getChildFile ("Wexmoor/Strevik/Skins");

    return {};
}

bool skinFileExists (const juce::File& skinFolder, const juce::String& name)
{
    return skinFolder.isDirectory() && skinFolder.getChildFile (name).existsAsFile();
}

SkinImages loadSkinImages (const juce::File& skinFolder)
{
    SkinImages images;

    for (const auto& image : compiledInImages)
        images.*image.slot = juce::ImageCache::getFromMemory (image.data, image.size);

    if (! skinFolder.isDirectory())
        return images;

    for (const auto& file : skinFiles)
        if (skinFileExists (skinFolder, file.name))
            for (const auto slot : file.slots)
                images.*slot = juce::ImageCache::getFromFile (skinFolder.getChildFile (file.name));

    return images;
}

juce::StringArray skinFileNames()
{
    juce::StringArray names;

    for (const auto& file : skinFiles)
        names.add (file.name);

    return names;
}

std::vector<CompiledInSkinFile> compiledInSkinFiles()
{
    std::vector<CompiledInSkinFile> files;

    for (const auto& file : skinFiles)
    {
        const auto image = std::find_if (std::begin (compiledInImages), std::end (compiledInImages),
                                         [&file] (const auto& i) { return i.slot == file.slots.front(); });
        const auto alreadyThere = std::any_of (files.begin(), files.end(),
                                               [&image] (const auto& f) { return f.data == image->data; });
        if (! alreadyThere)
            files.push_back ({ file.name, image->data, (size_t) image->size });
    }

    return files;
}
