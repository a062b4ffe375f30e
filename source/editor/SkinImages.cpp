#include "SkinImages.h"

#include "PixelRatios.h"

#include <StrevikImageData.h>

#include <algorithm>

namespace
{
using Slot = SkinImage SkinImages::*;

// In the order of SkinImageSources' slots.
const Slot slots[] { &SkinImages::faceplate, &SkinImages::preGainKnob, &SkinImages::ceilingKnob,
                     &SkinImages::postGainKnob, &SkinImages::agcOn, &SkinImages::agcOff,
                     &SkinImages::cutOn, &SkinImages::cutOff, &SkinImages::clipLed };

size_t indexOf (Slot slot)
{
    return (size_t) (std::find (std::begin (slots), std::end (slots), slot) - std::begin (slots));
}

struct SkinFile
{
    const char* name;
    std::vector<Slot> slots;
};

// "knob.png" comes before the per-knob files, so a knob's own file wins. The
// compiled-in images are kept under the first name that stands for them here,
// so one knob strip serves all three knobs and the image cache decodes it once.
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

// The compiled-in image of that file name, or nullptr.
const char* compiledInData (const juce::String& fileName, int& size)
{
    for (int i = 0; i < StrevikImageData::namedResourceListSize; ++i)
        if (fileName == StrevikImageData::originalFilenames[i])
            return StrevikImageData::getNamedResource (StrevikImageData::namedResourceList[i], size);

    return nullptr;
}

// Scales a hair above a pixel ratio, as transforms in floating point give
// them, still take that ratio.
constexpr float ratioTolerance = 0.01f;
}

juce::Rectangle<float> SkinImage::logicalBounds() const
{
    return image.getBounds().toFloat() / (float) pixelRatio;
}

SkinImageSources::SkinImageSources (const juce::File& skinFolder)
{
    for (const auto& file : skinFiles)
        for (const auto pixelRatio : PixelRatios::all)
            if (int size = 0; const auto* data = compiledInData (PixelRatios::fileName (file.name, pixelRatio), size))
                for (const auto slot : file.slots)
                    slotSources[indexOf (slot)].push_back ({ pixelRatio, data, (size_t) size, {} });

    if (! skinFolder.isDirectory())
        return;

    for (const auto& file : skinFiles)
    {
        std::vector<Source> found;

        for (const auto pixelRatio : PixelRatios::all)
            if (const auto name = PixelRatios::fileName (file.name, pixelRatio); skinFileExists (skinFolder, name))
                found.push_back ({ pixelRatio, nullptr, 0, skinFolder.getChildFile (name) });

        if (! found.empty())
            for (const auto slot : file.slots)
                slotSources[indexOf (slot)] = found;
    }
}

SkinImages SkinImageSources::forScale (float scale) const
{
    SkinImages images;

    for (size_t i = 0; i < slotSources.size(); ++i)
    {
        const auto& sources = slotSources[i];
        const auto best = std::find_if (sources.begin(), sources.end(),
                                        [scale] (const auto& s) { return (float) s.pixelRatio >= scale - ratioTolerance; });

        if (best != sources.end())
            images.*slots[i] = decode (*best);
        else if (! sources.empty())
            images.*slots[i] = decode (sources.back());
    }

    return images;
}

SkinImage SkinImageSources::decode (const Source& source)
{
    return { source.data != nullptr ? juce::ImageCache::getFromMemory (source.data, (int) source.size)
                                    : juce::ImageCache::getFromFile (source.file),
             source.pixelRatio };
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
    return SkinImageSources (skinFolder).forScale (1.0f);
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
        for (const auto pixelRatio : PixelRatios::all)
            if (int size = 0; const auto* data = compiledInData (PixelRatios::fileName (file.name, pixelRatio), size))
                files.push_back ({ PixelRatios::fileName (file.name, pixelRatio), data, (size_t) size });

    return files;
}
