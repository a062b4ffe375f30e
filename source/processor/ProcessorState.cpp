#include "StrevikAudioProcessor.h"

#include "NumberText.h"
#include "ParameterText.h"
#include "SavedState.h"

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

    destData.reset();
    SavedState::writeBlock (root, destData);
}

void StrevikAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto document = SavedState::readBlock (data, sizeInBytes);

    if (document == nullptr)
        return;

    for (auto* child : document->getChildIterator())
    {
        const auto* parameter = parameterWithTag (child->getTagName());

        if (parameter == nullptr)
            continue;

        const auto value = readNumber (child->getAllSubText());
        parameterValue (parameter->index)->store (parameter->kind == ParameterKind::gain ? (float) value : switchFromText (value),
                                                  std::memory_order_relaxed);
        uiNeedsUpdate.store (true, std::memory_order_relaxed);
    }

    uiNeedsUpdate.store (true, std::memory_order_relaxed);
}
