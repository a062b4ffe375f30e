#pragma once

#include "PluginSetup.h"

#include <juce_audio_formats/juce_audio_formats.h>

// What became of one input file.
struct RenderResult
{
    juce::File input, output;
    juce::String error;   // empty when the output was written
    float inputPeak = 0.0f, outputPeak = 0.0f;
    juce::int64 clippedSamples = 0, lengthInSamples = 0;
    double sampleRate = 0.0, seconds = 0.0;
    int oversampling = 1, latencySamples = 0; // the plug-in's, taken out of the output

    bool succeeded() const noexcept { return error.isEmpty(); }
    double realTimeFactor() const noexcept { return seconds > 0.0 ? (double) lengthInSamples / sampleRate / seconds : 0.0; }
};

// Renders WAV, AIFF and FLAC files through the plug-in into files of the same
// format, sample rate and bit depth. The output is written to a temporary
// file beside it and renamed when complete, so a failure leaves no partial file.
class FileRenderer
{
public:
    FileRenderer (const PluginSetup& setup, int blockSize, bool overwrite);

    // Told the fraction done, from 0 to 1, and the length of the file in seconds.
    using ProgressCallback = std::function<void (double fractionDone, double audioSeconds)>;

    RenderResult render (const juce::File& input, const juce::File& output, const ProgressCallback& progress);

private:
    juce::String renderInto (RenderResult& result, const ProgressCallback& progress);

    const PluginSetup& setup;
    const int blockSize;
    const bool overwrite;
    juce::AudioFormatManager formats;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileRenderer)
};
