#include "EditorPicture.h"

#include "editor/StrevikAudioProcessorEditor.h"

juce::Image EditorPicture::draw (StrevikAudioProcessor& processor, const std::optional<juce::File>& skinFolder)
{
    StrevikAudioProcessorEditor editor (processor, skinFolder);
    editor.timerCallback();

    // The editor paints every pixel opaque.
    return editor.createComponentSnapshot (editor.getLocalBounds()).convertedToFormat (juce::Image::RGB);
}
