#pragma once

#include "../processor/parameters/Settings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The panel's context menu: an entry for each setting of the settings table,
// either a list of its choices or, for an on/off setting, one ticked item.
// The choice standing now is ticked.
namespace PanelMenu
{
using CurrentValue = std::function<int (SettingIndex)>;
using ChoiceMade = std::function<void (SettingIndex, int)>;

juce::PopupMenu build (const CurrentValue& currentValue, const ChoiceMade& choiceMade);
}

namespace PanelMenu
{
// Calls open on a popup-menu click anywhere on the component it listens to,
// its children included; a text box being edited keeps its own menu.
class Opener final : public juce::MouseListener
{
public:
    explicit Opener (std::function<void()> openMenu) : open (std::move (openMenu)) {}

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (e.mods.isPopupMenu() && dynamic_cast<juce::TextEditor*> (e.eventComponent) == nullptr)
            open();
    }

private:
    std::function<void()> open;
};
}
