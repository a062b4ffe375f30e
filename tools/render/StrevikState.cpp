#include "StrevikState.h"

#include "processor/SavedState.h"

namespace
{
struct ParameterElement
{
    const char* parameterName;
    const char* elementName;
};

constexpr ParameterElement parameterElements[] = {
    { "Cut (Bypass)", "Cut" },
    { "Pre Gain", "PreGain" },
    { "Ceiling", "Ceiling" },
    { "Post Gain", "PostGain" },
    { "Auto Gain Compensation", "AutoGain" },
};

const ParameterElement* findElement (const juce::String& reportedName)
{
    if (reportedName.isEmpty())
        return nullptr;

    for (const auto& entry : parameterElements)
        if (juce::String (entry.parameterName).startsWithIgnoreCase (reportedName))
            return &entry;

    return nullptr;
}

std::unique_ptr<juce::XmlElement> documentIn (const juce::MemoryBlock& block)
{
    return SavedState::readBlock (block.getData(), (int) block.getSize());
}

float valueOf (const juce::XmlElement& document, const char* elementName)
{
    if (auto* element = document.getChildByName (elementName))
        return (float) element->getAllSubText().getDoubleValue();

    return 0.0f;
}
}

juce::String StrevikState::fullParameterName (const juce::String& reportedName)
{
    if (auto* entry = findElement (reportedName))
        return entry->parameterName;

    return {};
}

juce::String StrevikState::checkBlock (const juce::MemoryBlock& block)
{
    if (documentIn (block) == nullptr)
        return "not a saved state of this plug-in (a \"VC2!\" block holding an XML document)";

    return {};
}

void StrevikState::setParameterText (juce::MemoryBlock& block, const juce::String& fullName, const juce::String& valueText)
{
    auto document = documentIn (block);
    const auto* entry = findElement (fullName);

    if (document == nullptr || entry == nullptr)
        return;

    auto* element = document->getChildByName (entry->elementName);

    if (element == nullptr)
        element = document->createNewChildElement (entry->elementName);

    element->deleteAllTextElements();
    element->addTextElement (valueText);
    SavedState::writeBlock (*document, block);
}

StrevikState::ClipSettings StrevikState::clipSettings (const juce::MemoryBlock& block)
{
    const auto document = documentIn (block);

    if (document == nullptr)
        return {};

    return { valueOf (*document, "Cut") == 1.0f, valueOf (*document, "PreGain"), valueOf (*document, "Ceiling") };
}
