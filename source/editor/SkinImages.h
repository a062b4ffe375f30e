#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

// One of the editor's images as some scale shows it: its pixels, and how many
// of them along each side make one of the editor's own pixels.
struct SkinImage
{
    juce::Image image;
    int pixelRatio = 1;

    // The size it is drawn at, in the editor's pixels.
    juce::Rectangle<float> logicalBounds() const;
};

// The nine images the editor is drawn from. Any of them may be null when a
// skin file could not be decoded.
struct SkinImages
{
    SkinImage faceplate, preGainKnob, ceilingKnob, postGainKnob, agcOn, agcOff, cutOn, cutOff, clipLed;
};

// Where each of the nine images comes from at each pixel ratio: the
// compiled-in images, replaced slot by slot by the skin folder's files. A slot
// that has a file of its own there, at any ratio, takes only the folder's
// files, so the user's design shows at every scale. The folder is looked at
// once, here; each image is decoded through the image cache when a scale
// first asks for it.
class SkinImageSources
{
public:
    explicit SkinImageSources (const juce::File& skinFolder);

    // The images that draw best at a scale (screen pixels to each of the
    // editor's): of those a slot has, the smallest pixel ratio no smaller than
    // the scale, or else the largest. Decodes what is not decoded yet.
    SkinImages forScale (float scale) const;

private:
    struct Source
    {
        int pixelRatio;
        const void* data;   // compiled in, or
        size_t size;
        juce::File file;    // a skin file
    };

    static SkinImage decode (const Source& source);

    // Each slot's, in the order of SkinImages' members, by rising pixel ratio.
    std::array<std::vector<Source>, 9> slotSources;
};

// The per-user skin folder on the operating system of that name (as
// SystemStats::getOperatingSystemName gives it), or an empty File on a system
// that has none. The folder is only named here, never created.
juce::File skinFolderFor (const juce::String& operatingSystemName);

// True when the skin folder holds a file, not a directory, of that name.
bool skinFileExists (const juce::File& skinFolder, const juce::String& name);

// The images as a scale of 1 shows them.
SkinImages loadSkinImages (const juce::File& skinFolder);

// The names of the files the editor looks for in a skin folder, in the order
// it reads them; each may also come at the higher pixel ratios under the names
// PixelRatios::fileName gives. Any other file there is ignored.
juce::StringArray skinFileNames();

// A compiled-in image as the skin file that stands for it.
struct CompiledInSkinFile
{
    juce::String name;
    const void* data;
    size_t size;
};

// Every distinct compiled-in image once, at each pixel ratio, under the first
// name the editor looks it up by ("knob.png" for the strip all three knobs
// share): a skin folder holding these files dresses the editor exactly as no
// folder does.
std::vector<CompiledInSkinFile> compiledInSkinFiles();
