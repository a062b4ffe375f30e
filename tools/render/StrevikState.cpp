#include "StrevikState.h"

#include "processor/parameters/Parameters.h"
#include "processor/state/SavedState.h"
#include "processor/state/SettingText.h"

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

// The last element of that name, as the plug-in reads a block, in any letter case.
juce::XmlElement* lastElementNamed (const juce::XmlElement& document, const char* elementName)
{
    juce::XmlElement* last = nullptr;

    for (auto* child : document.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (elementName))
            last = child;

    return last;
}

void setElementText (juce::MemoryBlock& block, const char* elementName, const juce::String& text)
{
    auto document = documentIn (block);

    if (document == nullptr)
        return;

    auto* element = lastElementNamed (*document, elementName);

    if (element == nullptr)
        element = document->createNewChildElement (elementName);

    element->deleteAllTextElements();
    element->addTextElement (text);
    SavedState::writeBlock (*document, block);
}

float valueOf (const juce::XmlElement& document, const char* elementName)
{
    if (auto* element = lastElementNamed (document, elementName))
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
    if (const auto* parameter = findParameter (fullName))
        setElementText (block, parameter->stateTag, valueText);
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

const Setting* StrevikState::findSetting (const juce::String& name)
{
    for (const auto& setting : settingTable)
        if (name.equalsIgnoreCase (setting.name))
            return &setting;

    return nullptr;
}

int StrevikState::settingValue (const juce::MemoryBlock& block, const Setting& setting)
{
    const auto document = documentIn (block);
    const auto* element = document != nullptr ? lastElementNamed (*document, setting.name) : nullptr;
    return element != nullptr ? settingFromText (setting, element->getAllSubText()) : setting.defaultValue;
}

void StrevikState::setSettingValue (juce::MemoryBlock& block, const Setting& setting, int value)
{
    setElementText (block, setting.name, settingText (value));
}

int StrevikState::renderingOversampling (const juce::MemoryBlock& block)
{
    return effectiveOversampling (settingValue (block, settingTable[oversamplingSetting]),
                                  settingValue (block, settingTable[renderOversamplingSetting]), true);
}
