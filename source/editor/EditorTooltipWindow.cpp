#include "EditorTooltipWindow.h"

EditorTooltipWindow::EditorTooltipWindow (juce::Component& editorToServe)
    : juce::TooltipWindow (nullptr),
      editor (editorToServe)
{
}

juce::String EditorTooltipWindow::getTipFor (juce::Component& component)
{
    if (! editor.isParentOf (&component))
        return {};

    return juce::TooltipWindow::getTipFor (component);
}
