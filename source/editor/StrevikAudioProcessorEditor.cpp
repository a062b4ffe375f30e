#include "StrevikAudioProcessorEditor.h"

StrevikAudioProcessorEditor::StrevikAudioProcessorEditor (StrevikAudioProcessor& processor)
    : AudioProcessorEditor (processor)
{
    setSize (150, 525);
}

void StrevikAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff555555));
}
