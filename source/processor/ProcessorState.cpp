#include "StrevikAudioProcessor.h"

#include "NumberText.h"
#include "SavedState.h"

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

const char* const preGainTag = "PreGain";
const char* const ceilingTag = "Ceiling";
const char* const postGainTag = "PostGain";
const char* const autoGainTag = "AutoGain";
const char* const cutTag = "Cut";

juce::String switchText (float value)
{
    return value != 0.0f ? "1" : "0";
}

float switchFromText (double value)
{
    return (float) value == 1.0f ? 1.0f : 0.0f;
}
}

void StrevikAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement root ("Root");
    root.createNewChildElement (preGainTag)->addTextElement (parameterValueText (preGain.load (relaxed)));
    root.createNewChildElement (ceilingTag)->addTextElement (parameterValueText (ceiling.load (relaxed)));
    root.createNewChildElement (postGainTag)->addTextElement (parameterValueText (postGain.load (relaxed)));
    root.createNewChildElement (autoGainTag)->addTextElement (switchText (autoGain.load (relaxed)));
    root.createNewChildElement (cutTag)->addTextElement (switchText (cut.load (relaxed)));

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
        const auto value = readNumber (child->getAllSubText());
        const auto named = [child] (const char* tag) { return child->getTagName().equalsIgnoreCase (tag); };

        if (named (preGainTag))       preGain.store ((float) value, relaxed);
        else if (named (ceilingTag))  ceiling.store ((float) value, relaxed);
        else if (named (postGainTag)) postGain.store ((float) value, relaxed);
        else if (named (autoGainTag)) autoGain.store (switchFromText (value), relaxed);
        else if (named (cutTag))      cut.store (switchFromText (value), relaxed);
        else continue;

        uiNeedsUpdate.store (true, relaxed);
    }

    uiNeedsUpdate.store (true, relaxed);
}
