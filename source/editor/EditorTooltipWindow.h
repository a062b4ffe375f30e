#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A tooltip window of its own on the desktop, so that a tip wider than the
// editor shows whole, which shows the tips of one editor's controls only: any
// tooltip window on the desktop would otherwise show the tip of every window
// of the process, and each open editor's would show it again.
class EditorTooltipWindow final : public juce::TooltipWindow
{
public:
    explicit EditorTooltipWindow (juce::Component& editor);

    juce::String getTipFor (juce::Component& component) override;

private:
    juce::Component& editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorTooltipWindow)
};
