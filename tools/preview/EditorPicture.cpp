#include "EditorPicture.h"

#include "editor/StrevikAudioProcessorEditor.h"

juce::Image EditorPicture::draw (StrevikAudioProcessor& processor, const std::optional<juce::File>& skinFolder,
                                 float hostScale)
{
    StrevikAudioProcessorEditor editor (processor, skinFolder);
    editor.setScaleFactor (hostScale);
    editor.timerCallback();

    // The editor paints every pixel opaque, at the scale its window shows it.
    const auto scale = juce::Component::getApproximateScaleFactorForComponent (&editor);
    return editor.createComponentSnapshot (editor.getLocalBounds(), true, scale).convertedToFormat (juce::Image::RGB);
}
