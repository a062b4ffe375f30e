#pragma once

#include "Vst3Host.h"
#include "Vst3Window.h"

#include <cstdint>
#include <utility>
#include <vector>

// A host's window and an instance of the plug-in. The window comes first,
// for the display's sake, and its editor closes before the instance goes.
struct HostedEditor
{
    Vst3Window window;
    Vst3Instance plugin;

    ~HostedEditor() { window.close(); }
};

// The window's top rows, which show the bare faceplate above the Pre Gain
// knob (the link over the logo draws nothing), at a screen scale: width, height.
std::pair<int, int> topRows (float scale);

// The compiled-in faceplate at a pixel ratio in those rows, as a screen of
// that scale shows it: 0xRRGGBB a pixel, row by row.
std::vector<std::uint32_t> faceplateInTopRows (int pixelRatio, float scale);

// Whether the window's top rows come to show that; painting follows resizing,
// so the window is polled for a while.
bool showsInTopRows (Vst3Window& window, float scale, const std::vector<std::uint32_t>& expected);

int countDiffering (const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b);
