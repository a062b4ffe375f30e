#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Feeds a plug-in blocks of silence at the pace of real time, as a host's
// audio thread does while nothing plays.
class SilentAudio final : private juce::Thread
{
public:
    SilentAudio (juce::AudioProcessor& processorToFeed, double sampleRate, int blockSize);
    ~SilentAudio() override;

private:
    void run() override;

    juce::AudioProcessor& processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    const int blockMilliseconds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SilentAudio)
};
