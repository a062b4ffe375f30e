#pragma once

#include "processor/parameters/Parameters.h"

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

// The centre of each switch (pixel 20, 20 of its 41-pixel images, placed at
// 102, 426 for Cut and 7, 426 for AGC), with its colour there in the switch's
// images: resources/images/switch_cut_off.png and switch_cut_on.png, and
// switch_agc_off.png and switch_agc_on.png.
struct SwitchCentre
{
    int parameterIndex;
    int x, y;
    unsigned offRgb, onRgb;
};

constexpr SwitchCentre switchCentres[] = {
    { cutParam, 122, 446, 0x76797e, 0xff8880 },
    { autoGainParam, 27, 446, 0x818489, 0xffd08d },
};
}
