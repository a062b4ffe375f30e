#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "HostLatency.h"
#include "engine/ClippingEngine.h"
#include "oversampling/OversamplingPath.h"
#include "parameters/Parameters.h"
#include "parameters/Settings.h"

#include <atomic>

// Deprecated in the framework, but these index-based operations are how this
// processor's parameters are addressed, by hosts and by its own editor.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

class StrevikAudioProcessor final : public juce::AudioProcessor
{
public:
    StrevikAudioProcessor();
    ~StrevikAudioProcessor() override = default;

    //==============================================================================
    const juce::String getName() const override                          { return "Strevik"; }
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void reset() override;
    void setNonRealtime (bool isNonRealtime) noexcept override;

    //==============================================================================
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    //==============================================================================
    const juce::String getInputChannelName (int index) const override    { return juce::String (index + 1); }
    const juce::String getOutputChannelName (int index) const override   { return juce::String (index + 1); }
    bool isInputChannelStereoPair (int) const override                   { return true; }
    bool isOutputChannelStereoPair (int) const override                  { return true; }
    bool silenceInProducesSilenceOut() const override                    { return true; }
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override                                    { return false; }
    bool producesMidi() const override                                   { return false; }

    //==============================================================================
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override                                      { return true; }

    //==============================================================================
    int getNumParameters() override                                      { return totalNumParams; }
    const juce::String getParameterName (int index) override;
    float getParameter (int index) override;
    const juce::String getParameterText (int index) override;
    using juce::AudioProcessor::getParameterName;
    using juce::AudioProcessor::getParameterText;
    void setParameter (int index, float newValue) override;
    juce::AudioProcessorParameter* getBypassParameter() const override;

    //==============================================================================
    int getNumPrograms() override                                        { return 1; }
    int getCurrentProgram() override                                     { return 0; }
    void setCurrentProgram (int) override                                {}
    const juce::String getProgramName (int) override                     { return "Strevik init"; }
    void changeProgramName (int, const juce::String&) override           {}

    //==============================================================================
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    // The settings, each one of its choices (Settings.h).
    int getSetting (SettingIndex index) const noexcept;
    // Stores a value that is one of the setting's choices; returns false, and
    // changes nothing, for any other.
    bool setSetting (SettingIndex index, int value);

    // Whether the setting holds a choice made for this instance: set through
    // setSetting (the panel's menu), or restored from a state that holds it.
    // Known in memory only: a state leaves a setting at its default out.
    bool isSettingChosen (SettingIndex index) const noexcept;

    //==============================================================================
    // Shared with the audio thread, the host's threads and the editor: each is
    // read and written whole, in no particular order with the others.
    std::atomic<float> cut { parameterTable[cutParam].defaultValue };
    std::atomic<float> preGain { parameterTable[preGainParam].defaultValue };
    std::atomic<float> ceiling { parameterTable[ceilingParam].defaultValue };
    std::atomic<float> postGain { parameterTable[postGainParam].defaultValue };
    std::atomic<float> autoGain { parameterTable[autoGainParam].defaultValue };
    std::atomic<bool> uiNeedsUpdate { true };
    std::atomic<float> clipAmount { 0.0f };

private:
    std::atomic<float>* parameterValue (int index) noexcept;
    GainParameters gainParameters() const noexcept;
    void processStereoSample (float& left, float& right) noexcept;
    void processOversampled (float* left, float* right, int numSamples, int factor) noexcept;
    bool storeSetting (SettingIndex index, int value) noexcept;
    void markChosen (SettingIndex index) noexcept;
    int oversamplingNow() const noexcept;
    int latencyOfSettings() const noexcept;

    std::array<std::atomic<int>, totalNumSettings> settings;
    std::atomic<unsigned> chosenSettings { 0 };   // a bit for each setting, by index
    static_assert (totalNumSettings <= 32);
    std::atomic<double> preparedSampleRate { 0.0 };

    // The audio thread's alone, but for preparing and resetting.
    ClippingEngine engine;
    OversamplingPath oversamplingPath;

    // Last, so that it stops reporting before anything it reads is gone.
    HostLatency hostLatency { *this, [this] { return latencyOfSettings(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StrevikAudioProcessor)
};

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
