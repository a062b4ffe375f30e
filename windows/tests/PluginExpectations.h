#pragma once

#include <algorithm>
#include <cmath>
#include <string>

// What a host should observe from a new Strevik instance.
namespace expected
{
inline const std::string defaultStateXml =
    "<Root><PreGain>0</PreGain><Ceiling>0</Ceiling><PostGain>-0.01</PostGain>"
    "<AutoGain>1</AutoGain><Cut>0</Cut></Root>";

// "VC2!", the text length as 32-bit little-endian, the text and a zero byte.
inline std::string defaultStateBlock()
{
    const auto length = (unsigned) defaultStateXml.size();
    std::string block = "VC2!";
    for (int shift = 0; shift < 32; shift += 8)
        block += (char) ((length >> shift) & 0xff);
    return block + defaultStateXml + '\0';
}

// The engine at its defaults: clip at 0 dB, no make-up gain, post gain -0.01 dB.
inline float processedAtDefaults (float sample)
{
    return std::clamp (sample, -1.0f, 1.0f) * (float) std::pow (10.0, -0.01 / 20.0);
}

inline float testSignal (int channel, int index)
{
    return 1.6f * (float) std::sin (0.05 * (index + 1) * (channel + 1));
}

constexpr int blockSize = 256;
constexpr int editorWidth = 150;
constexpr int editorHeight = 525;

// Points of the compiled-in faceplate (resources/images/faceplate.png) that no
// control covers, with its colour there as 0xRRGGBB.
struct FaceplatePixel
{
    int x, y;
    unsigned rgb;
};

constexpr FaceplatePixel faceplatePixels[] = {
    { 5, 5, 0x37393d },
    { 75, 470, 0x292b2f },
    { 145, 300, 0x2e3135 },
};
}
