#pragma once

#include <cmath>

// What a host should observe from a new Strevik instance.
namespace expected
{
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

// The same for the 2x faceplate (resources/images/faceplate@2x.png), which a
// host at content scale 2 shows pixel for pixel, within the test window.
constexpr float doubleScale = 2.0f;

constexpr FaceplatePixel doubleScaleFaceplatePixels[] = {
    { 10, 10, 0x373a3f },
    { 290, 600, 0x2d3034 },
    { 10, 620, 0x2e3035 },
};
}
