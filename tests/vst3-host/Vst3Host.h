#pragma once

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/base/smartpointer.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <string>
#include <utility>
#include <vector>

// A minimal VST 3 host: it loads the built module, takes the factory from its
// entry point, and creates, initialises and connects a processor component
// and its edit controller as hosts do. It offers no run loop, so the module
// runs its framework's own message thread.

// The module's factory; the module stays loaded for the whole run.
Steinberg::IPluginFactory& pluginFactory();

std::string toUtf8 (const Steinberg::Vst::TChar* text);

// Parameter changes that arrive with one block: one point per parameter.
class ParameterChanges final : public Steinberg::Vst::IParameterChanges
{
public:
    void add (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value);

    Steinberg::int32 PLUGIN_API getParameterCount() override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& id,
                                                                   Steinberg::int32& index) override;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId, void** object) override;
    Steinberg::uint32 PLUGIN_API addRef() override  { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    class Queue final : public Steinberg::Vst::IParamValueQueue
    {
    public:
        Queue (Steinberg::Vst::ParamID parameterId, Steinberg::Vst::ParamValue newValue) : id (parameterId), value (newValue) {}

        Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return id; }
        Steinberg::int32 PLUGIN_API getPointCount() override         { return 1; }
        Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                                Steinberg::Vst::ParamValue& pointValue) override;
        Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32, Steinberg::Vst::ParamValue, Steinberg::int32&) override
        {
            return Steinberg::kResultFalse;
        }

        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId, void** object) override;
        Steinberg::uint32 PLUGIN_API addRef() override  { return 1; }
        Steinberg::uint32 PLUGIN_API release() override { return 1; }

    private:
        Steinberg::Vst::ParamID id;
        Steinberg::Vst::ParamValue value;
    };

    std::vector<Queue> queues;
};

// What a host hands to one call of process for a block of two channels
// processed in place: copies of the input, and the caller's vectors as the
// output. Made before the call, so that the call allocates nothing of the
// host's own.
class StereoBlock
{
public:
    StereoBlock (std::vector<float>& left, std::vector<float>& right, Steinberg::int32 numChannels,
                 Steinberg::int32 numSamples, Steinberg::int32 processMode);

    StereoBlock (const StereoBlock&) = delete;
    StereoBlock& operator= (const StereoBlock&) = delete;

    Steinberg::Vst::ProcessData data;

private:
    std::vector<float> inputLeft, inputRight;
    float* inputChannels[2];
    float* outputChannels[2];
    Steinberg::Vst::AudioBusBuffers input, output;
};

class Vst3Instance
{
public:
    Vst3Instance();
    ~Vst3Instance();

    Vst3Instance (const Vst3Instance&) = delete;
    Vst3Instance& operator= (const Vst3Instance&) = delete;

    Steinberg::Vst::IComponent& component() const noexcept           { return *componentPart; }
    Steinberg::Vst::IEditController& controller() const noexcept     { return *controllerPart; }
    Steinberg::Vst::IAudioProcessor& audioProcessor() const noexcept { return *processorPart; }

    std::vector<char> state() const;
    Steinberg::tresult setState (std::vector<char> data) const;
    Steinberg::tresult setControllerState (std::vector<char> data) const;

    // Sets up, activates and starts processing for blocks of up to maxSamples,
    // in real time or offline, and the reverse.
    void startProcessing (Steinberg::int32 maxSamples, Steinberg::int32 processMode = Steinberg::Vst::kRealtime,
                          double sampleRate = 44100.0) const;
    void stopProcessing() const;

    // Runs one stereo block in place, from setupProcessing to setActive (false).
    void processStereo (std::vector<float>& left, std::vector<float>& right, ParameterChanges& changes) const;

    // One bare call of process, in place, with whatever set-up the caller made
    // (or did not make) before it.
    Steinberg::tresult process (std::vector<float>& left, std::vector<float>& right,
                                Steinberg::int32 numChannels, Steinberg::int32 numSamples,
                                Steinberg::Vst::IParameterChanges* changes) const;

private:
    Steinberg::IPtr<Steinberg::Vst::IComponent> componentPart;
    Steinberg::IPtr<Steinberg::Vst::IEditController> controllerPart;
    Steinberg::FUnknownPtr<Steinberg::Vst::IAudioProcessor> processorPart;
    mutable Steinberg::int32 setUpProcessMode = Steinberg::Vst::kRealtime;
};
