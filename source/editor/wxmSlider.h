#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A rotary slider that carries its own filmstrip and returns to a default
// value when double-clicked. The owner assigns the public members directly,
// before the control is first painted.
class wxmSlider : public juce::Slider
{
public:
    wxmSlider() = default;

    void mouseDoubleClick (const juce::MouseEvent&) override;

    // The double-click's action, for callers without a mouse event.
    void resetToDefault();

    juce::Image getFilmstrip() const;

    float defaultValue = 0.0f;
    int numFrames = 1; // frames stacked top to bottom in filmstrip; at least 1
    bool showValueArc = true;
    juce::Image filmstrip;
    int filmstripPixelRatio = 1; // filmstrip pixels along a side to each of the control's

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (wxmSlider)
};
