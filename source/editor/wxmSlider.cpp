/*
 * Double-clicks go through resetToDefault, which notifies listeners asynchronously, after setValue
 * has returned.
 */
#include "wxmSlider.h"

void wxmSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    resetToDefault();
}

void wxmSlider::resetToDefault()
{
    setValue (defaultValue, juce::sendNotificationAsync);
}

juce::Image wxmSlider::getFilmstrip() const
{
    return filmstrip;
}
