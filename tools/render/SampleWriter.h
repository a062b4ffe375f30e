#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// Writes blocks of float samples through a format writer so that a sample
// read from an integer file and left unchanged goes back as the same integer.
// (The writer's own float path scales by 2^31 - 1 and then truncates, which
// takes one step off many values.)
class SampleWriter
{
public:
    SampleWriter (std::unique_ptr<juce::AudioFormatWriter> writer, int maximumBlockSize);

    bool write (const juce::AudioBuffer<float>& block);

    // Finishes the file: everything is on disk once this returns.
    void close() { writer.reset(); }

private:
    std::unique_ptr<juce::AudioFormatWriter> writer;
    std::vector<std::vector<int>> integerSamples;
    std::vector<const int*> channelPointers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleWriter)
};
