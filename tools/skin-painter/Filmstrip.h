#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// A transparent vertical strip of frames, frame 0 at the top, at a pixel
// ratio; paintFrame draws one frame in the editor's pixels, with its top-left
// corner at the origin.
juce::Image paintFilmstrip (int frameWidth, int frameHeight, int numFrames, int pixelRatio,
                            const std::function<void (juce::Graphics&, int frame)>& paintFrame);
