#include "../StrevikAudioProcessor.h"

#include "NumberText.h"
#include "../parameters/ParameterText.h"
#include "SavedState.h"
#include "SettingText.h"

namespace
{
juce::String switchText (float value)
{
    return value != 0.0f ? "1" : "0";
}

float switchFromText (double value)
{
    return (float) value == 1.0f ? 1.0f : 0.0f;
}

const Parameter* parameterWithTag (const juce::String& tag)
{
    for (const auto& parameter : parameterTable)
        if (tag.equalsIgnoreCase (parameter.stateTag))
            return &parameter;

    return nullptr;
}

const Setting* settingWithTag (const juce::String& tag)
{
    for (const auto& setting : settingTable)
        if (tag.equalsIgnoreCase (setting.name))
            return &setting;

    return nullptr;
}
}

void StrevikAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement root ("Root");

    for (const auto index : savedStateOrder)
    {
        const auto& parameter = parameterTable[index];
        const auto value = parameterValue (index)->load (std::memory_order_relaxed);
        root.createNewChildElement (parameter.stateTag)
            ->addTextElement (parameter.kind == ParameterKind::gain ? parameterValueText (value) : switchText (value));
    }

    // Settings at their defaults are left out, so that a block stays as
    // readers that know no settings wrote it.
    for (const auto& setting : settingTable)
        if (const auto value = getSetting (setting.index); value != setting.defaultValue)
            root.createNewChildElement (setting.name)->addTextElement (settingText (value));

    destData.reset();
    SavedState::writeBlock (root, destData);
}

void StrevikAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto document = SavedState::readBlock (data, sizeInBytes);

    if (document == nullptr)
        return;

    // A state describes every setting: one it does not hold is at its default.
    std::array<int, totalNumSettings> restoredSettings;

    for (const auto& setting : settingTable)
        restoredSettings[setting.index] = setting.defaultValue;

    for (auto* child : document->getChildIterator())
    {
        if (const auto* setting = settingWithTag (child->getTagName()))
        {
            restoredSettings[setting->index] = settingFromText (*setting, child->getAllSubText());
            markChosen (setting->index);
            continue;
        }

        const auto* parameter = parameterWithTag (child->getTagName());

        if (parameter == nullptr)
            continue;

        const auto value = readNumber (child->getAllSubText());
        parameterValue (parameter->index)->store (parameter->kind == ParameterKind::gain ? (float) value : switchFromText (value),
                                                  std::memory_order_relaxed);
        uiNeedsUpdate.store (true, std::memory_order_relaxed);
    }

    for (const auto& setting : settingTable)
        storeSetting (setting.index, restoredSettings[setting.index]);

    hostLatency.report();

    uiNeedsUpdate.store (true, std::memory_order_relaxed);
}
