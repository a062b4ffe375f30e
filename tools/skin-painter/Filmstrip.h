#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// A transparent vertical strip of frames, frame 0 at the top; paintFrame
// draws one frame with its top-left corner at the origin.
juce::Image paintFilmstrip (int frameWidth, int frameHeight, int numFrames,
                            const std::function<void (juce::Graphics&, int frame)>& paintFrame);
