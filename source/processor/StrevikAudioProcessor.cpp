#include "StrevikAudioProcessor.h"

#include "engine/ChannelMemory.h"
#include "parameters/Lv2Parameter.h"
#include "parameters/ParameterText.h"
#include "../editor/StrevikAudioProcessorEditor.h"

#include <cmath>
#include <limits>

static_assert (std::atomic<float>::is_always_lock_free && std::atomic<bool>::is_always_lock_free
                   && std::atomic<int>::is_always_lock_free && std::atomic<double>::is_always_lock_free,
               "the audio thread must never wait on a shared value");

StrevikAudioProcessor::StrevikAudioProcessor()
    : AudioProcessor (BusesProperties().withInput ("Audio Input", juce::AudioChannelSet::stereo(), true)
                                       .withOutput ("Audio Output", juce::AudioChannelSet::stereo(), true))
{
    // LV2 hosts are told more of each parameter than VST hosts are.
    for (const auto& row : parameterTable)
        addParameter (wrapperType == wrapperType_LV2 ? new Lv2Parameter (*this, row) : new StrevikParameter (*this, row));

    for (const auto& setting : settingTable)
        settings[setting.index].store (setting.defaultValue, std::memory_order_relaxed);
}

//==============================================================================
namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
}

// Hosts prepare, reset and release off the audio thread, but for a VST 3
// host's reset, which may come on it: every restart starts from silence.
void StrevikAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    preparedSampleRate.store (sampleRate, relaxed);
    oversamplingPath.prepare (sampleRate, maximumBlockSize);
    hostLatency.processingPrepared();
}

void StrevikAudioProcessor::reset()
{
    oversamplingPath.reset();
}

void StrevikAudioProcessor::releaseResources()
{
    oversamplingPath.reset();
    hostLatency.processingReleased();
}

void StrevikAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // A buffer without the channels the host configured has nothing to pair.
    if (getTotalNumInputChannels() < 2 || buffer.getNumChannels() < 2)
        return;

    if (const auto factor = oversamplingNow(); factor > 1)
    {
        processOversampled (buffer.getWritePointer (0), buffer.getWritePointer (1), buffer.getNumSamples(), factor);
        return;
    }

    oversamplingPath.standAside();

    if (cut.load (relaxed) != 0.0f)
        return;

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);
    const auto numSamples = buffer.getNumSamples();

    // Channels sharing memory see each other's writes: only pair by pair gives
    // the right result then.
    if (channelsOverlap (left, right, numSamples))
    {
        for (int i = 0; i < numSamples; ++i)
            processStereoSample (left[i], right[i]);

        return;
    }

    // The parameters are read once for the whole block rather than for each
    // pair. Other threads write them with no ordering against this one, so a
    // run in which every write lands before or after the block is one the
    // pair-by-pair reading can show as well. Likewise, storing uiNeedsUpdate and
    // clipAmount once, after the block, is the run in which nobody looks while
    // the block is being processed; the last pair's stores are the ones left.
    if (const auto lastClipAmount = engine.processBlock (left, right, numSamples, gainParameters()))
    {
        uiNeedsUpdate.store (true, relaxed);
        clipAmount.store (*lastClipAmount, relaxed);
    }
}

// The values are read for every pair, so a parameter change applies from the next call.
void StrevikAudioProcessor::processStereoSample (float& left, float& right) noexcept
{
    const auto pairClipAmount = engine.processPair (left, right, gainParameters());
    uiNeedsUpdate.store (true, relaxed);
    clipAmount.store (pairClipAmount, relaxed);
}

void StrevikAudioProcessor::processOversampled (float* left, float* right, int numSamples, int factor) noexcept
{
    const auto clipAmountOfBlock = oversamplingPath.process (left, right, numSamples, engine.gainsFor (gainParameters()), factor,
                                                             (CeilingHoldMode) getSetting (holdCeilingSetting),
                                                             cut.load (relaxed) != 0.0f);
    if (clipAmountOfBlock)
    {
        uiNeedsUpdate.store (true, relaxed);
        clipAmount.store (*clipAmountOfBlock, relaxed);
    }
}

// The factor the settings ask for now: the render factor while the host
// renders offline.
int StrevikAudioProcessor::oversamplingNow() const noexcept
{
    return effectiveOversampling (getSetting (oversamplingSetting), getSetting (renderOversamplingSetting), isNonRealtime());
}

// At the rate the processor was prepared for. Mono passes untouched at every
// factor, so it has no latency.
int StrevikAudioProcessor::latencyOfSettings() const noexcept
{
    const auto factor = oversamplingNow();
    const auto stereo = getTotalNumInputChannels() >= 2;
    const auto sampleRate = preparedSampleRate.load (relaxed);
    return factor > 1 && stereo ? OversamplingPath::latencySamples (factor, sampleRate > 0.0 ? sampleRate : OversampledClipper::unpreparedSampleRate)
                                : 0;
}

// The ring after the latency, a hair over its whole number of samples at the
// prepared rate, so that hosts that truncate its product with the rate (VST
// 2.4) and hosts that round it (VST 3) both get that number.
double StrevikAudioProcessor::getTailLengthSeconds() const
{
    const auto factor = oversamplingNow();
    const auto sampleRate = preparedSampleRate.load (relaxed);

    if (factor <= 1 || sampleRate <= 0.0 || getTotalNumInputChannels() < 2)
        return 0.0;

    const auto seconds = OversamplingPath::tailSamples (factor, sampleRate) / sampleRate;
    return std::nextafter (seconds, std::numeric_limits<double>::infinity());
}

// The framework's clients set this when the host sets up processing, where
// the host asks for the latency next, and again before each block, on the
// audio thread.
void StrevikAudioProcessor::setNonRealtime (bool isNonRealtime) noexcept
{
    const auto changed = isNonRealtime != AudioProcessor::isNonRealtime();
    AudioProcessor::setNonRealtime (isNonRealtime);

    if (changed)
        hostLatency.reportFromAnyThread();
}

GainParameters StrevikAudioProcessor::gainParameters() const noexcept
{
    return { preGain.load (relaxed), ceiling.load (relaxed), postGain.load (relaxed), autoGain.load (relaxed) };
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

const juce::String StrevikAudioProcessor::getParameterName (int index)
{
    return isParameterIndex (index) ? juce::String (parameterTable[(size_t) index].name) : juce::String();
}

float StrevikAudioProcessor::getParameter (int index)
{
    if (auto* value = parameterValue (index))
        return value->load (relaxed);

    return 0.0f;
}

const juce::String StrevikAudioProcessor::getParameterText (int index)
{
    if (auto* value = parameterValue (index))
        return parameterValueText (value->load (relaxed));

    return {};
}

void StrevikAudioProcessor::setParameter (int index, float newValue)
{
    if (auto* value = parameterValue (index))
    {
        value->store (newValue, relaxed);
        uiNeedsUpdate.store (true, relaxed);
    }
}

// Cut takes the engine out of the signal path, so it is what VST 3 hosts get
// as the bypass; the framework's client then adds no bypass of its own.
juce::AudioProcessorParameter* StrevikAudioProcessor::getBypassParameter() const
{
    return getParameters()[cutParam];
}

//==============================================================================
int StrevikAudioProcessor::getSetting (SettingIndex index) const noexcept
{
    return settings[index].load (relaxed);
}

bool StrevikAudioProcessor::setSetting (SettingIndex index, int value)
{
    if (! storeSetting (index, value))
        return false;

    markChosen (index);
    hostLatency.report();
    return true;
}

bool StrevikAudioProcessor::isSettingChosen (SettingIndex index) const noexcept
{
    return (chosenSettings.load (relaxed) & (1u << index)) != 0;
}

void StrevikAudioProcessor::markChosen (SettingIndex index) noexcept
{
    chosenSettings.fetch_or (1u << index, relaxed);
}

bool StrevikAudioProcessor::storeSetting (SettingIndex index, int value) noexcept
{
    if (! settingTable[index].allows (value))
        return false;

    settings[index].store (value, relaxed);
    return true;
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
