#include "StrevikAudioProcessor.h"

#include "StrevikParameter.h"
#include "../editor/StrevikAudioProcessorEditor.h"

static_assert (std::atomic<float>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
               "the audio thread must never wait on a shared value");

StrevikAudioProcessor::StrevikAudioProcessor()
    : AudioProcessor (BusesProperties().withInput ("Audio Input", juce::AudioChannelSet::stereo(), true)
                                       .withOutput ("Audio Output", juce::AudioChannelSet::stereo(), true))
{
    for (int index = 0; index < totalNumParams; ++index)
        addParameter (new StrevikParameter (*this, index));
}

//==============================================================================
std::atomic<float>* StrevikAudioProcessor::parameterValue (int index) noexcept
{
    switch (index)
    {
        case cutParam:      return &cut;
        case preGainParam:  return &preGain;
        case ceilingParam:  return &ceiling;
        case postGainParam: return &postGain;
        case autoGainParam: return &autoGain;
        default:            return nullptr;
    }
}

float StrevikAudioProcessor::getParameter (int index)
{
    if (auto* value = parameterValue (index))
        return value->load (std::memory_order_relaxed);

    return 0.0f;
}

const juce::String StrevikAudioProcessor::getParameterText (int index)
{
    if (auto* value = parameterValue (index))
        return parameterValueText (value->load (std::memory_order_relaxed));

    return {};
}

void StrevikAudioProcessor::setParameter (int index, float newValue)
{
    if (auto* value = parameterValue (index))
    {
        value->store (newValue, std::memory_order_relaxed);
        uiNeedsUpdate.store (true, std::memory_order_relaxed);
    }
}

// Cut takes the engine out of the signal path, so it is what VST 3 hosts get
// as the bypass; the framework's client then adds no bypass of its own.
juce::AudioProcessorParameter* StrevikAudioProcessor::getBypassParameter() const
{
    return getParameters()[cutParam];
}

//==============================================================================
juce::AudioProcessorEditor* StrevikAudioProcessor::createEditor()
{
    return new StrevikAudioProcessorEditor (*this);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new StrevikAudioProcessor();
}
