#include "PanelMenu.h"

namespace
{
juce::PopupMenu::Item choiceItem (const Setting& setting, const SettingChoice& choice, int currentValue,
                                  const PanelMenu::ChoiceMade& choiceMade)
{
    juce::PopupMenu::Item item (choice.menuText);
    item.setTicked (choice.value == currentValue);
    item.setAction ([&setting, &choice, choiceMade] { choiceMade (setting.index, choice.value); });
    return item;
}
}

juce::PopupMenu PanelMenu::build (const CurrentValue& currentValue, const ChoiceMade& choiceMade)
{
    juce::PopupMenu menu;

    for (const auto& setting : settingTable)
    {
        // The editor's own setting stands apart from those of the sound.
        if (setting.index == editorSizeSetting)
            menu.addSeparator();

        const auto value = currentValue (setting.index);
        juce::PopupMenu choices;

        for (const auto& choice : setting)
            choices.addItem (choiceItem (setting, choice, value, choiceMade));

        menu.addSubMenu (setting.menuText, choices);
    }

    return menu;
}
