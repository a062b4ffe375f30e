#include "StrevikState.h"

#include "processor/Parameters.h"
#include "processor/SavedState.h"

namespace
{
const Parameter* findParameter (const juce::String& reportedName)
{
    if (reportedName.isEmpty())
        return nullptr;

    for (const auto& parameter : parameterTable)
        if (juce::String (parameter.name).startsWithIgnoreCase (reportedName))
            return &parameter;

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
    if (auto* parameter = findParameter (reportedName))
        return parameter->name;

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
    const auto* parameter = findParameter (fullName);

    if (document == nullptr || parameter == nullptr)
        return;

    auto* element = document->getChildByName (parameter->stateTag);

    if (element == nullptr)
        element = document->createNewChildElement (parameter->stateTag);

    element->deleteAllTextElements();
    element->addTextElement (valueText);
    SavedState::writeBlock (*document, block);
}

StrevikState::ClipSettings StrevikState::clipSettings (const juce::MemoryBlock& block)
{
    const auto document = documentIn (block);

    if (document == nullptr)
        return {};

    return { valueOf (*document, parameterTable[cutParam].stateTag) == 1.0f,
             valueOf (*document, parameterTable[preGainParam].stateTag),
             valueOf (*document, parameterTable[ceilingParam].stateTag) };
}
