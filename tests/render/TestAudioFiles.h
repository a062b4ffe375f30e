#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// Audio files for the tests, written and read through JUCE's formats.
namespace TestAudioFiles
{
// Writes the buffer to file in the format its extension names.
void write (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample);

// A stereo test signal: a 110 Hz tone whose peaks are known, with a few
// transients that go past any ceiling: left peak 0.99, right peak 0.5.
juce::AudioBuffer<float> toneWithTransients (int numSamples);

// The file's samples, its format name and its bit depth.
struct Contents
{
    juce::AudioBuffer<float> audio;
    juce::String formatName;
    double sampleRate = 0.0;
    int bitsPerSample = 0;
    bool isFloatingPoint = false;
};

Contents read (const juce::File& file);
}
