#pragma once

#include "../processor/StrevikAudioProcessor.h"

class StrevikAudioProcessorEditor final : public juce::AudioProcessorEditor
{
public:
    explicit StrevikAudioProcessorEditor (StrevikAudioProcessor& processor);

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StrevikAudioProcessorEditor)
};
