#include "Vst3Host.h"

#include "support/ModulePath.h"

#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <public.sdk/source/common/memorystream.h>

#ifdef _WIN32
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

#include <stdexcept>

using namespace Steinberg;

namespace
{
template <typename Interface>
tresult queryOwnInterface (FUnknown* self, const TUID interfaceId, void** object)
{
    if (FUnknownPrivate::iidEqual (interfaceId, FUnknown::iid) || FUnknownPrivate::iidEqual (interfaceId, Interface::iid))
    {
        *object = self;
        return kResultOk;
    }

    *object = nullptr;
    return kNoInterface;
}

class HostApplication final : public Vst::IHostApplication
{
public:
    tresult PLUGIN_API getName (Vst::String128 name) override
    {
        const char* text = "Strevik raw host";
        std::size_t i = 0;

        for (; text[i] != 0; ++i)
            name[i] = (Vst::TChar) text[i];

        name[i] = 0;
        return kResultOk;
    }

    // Messages and attribute lists are not offered: the plug-in's controller
    // reaches its component through the direct connection made below.
    tresult PLUGIN_API createInstance (TUID, TUID, void** object) override
    {
        *object = nullptr;
        return kResultFalse;
    }

    tresult PLUGIN_API queryInterface (const TUID interfaceId, void** object) override
    {
        return queryOwnInterface<Vst::IHostApplication> (this, interfaceId, object);
    }

    uint32 PLUGIN_API addRef() override  { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
};

HostApplication hostApplication;

template <typename Interface>
IPtr<Interface> createInstance (const TUID classId)
{
    void* object = nullptr;
    TUID interfaceId;
    Interface::iid.toTUID (interfaceId);

    if (pluginFactory().createInstance (reinterpret_cast<FIDString> (classId), interfaceId, &object) != kResultOk
        || object == nullptr)
        throw std::runtime_error ("the factory cannot create a class");

    return owned (static_cast<Interface*> (object));
}

using GetFactoryFunction = IPluginFactory* (PLUGIN_API*)();

// Loads the module as hosts on each system do: through its entry function
// (InitDll on Windows, ModuleEntry elsewhere), then its factory function.
GetFactoryFunction loadModule()
{
   #ifdef _WIN32
    auto* module = LoadLibraryA (modulePath());

    if (module == nullptr)
        throw std::runtime_error (std::string ("cannot load the VST 3 module ") + modulePath());

    if (auto* initDll = reinterpret_cast<bool (*)()> (GetProcAddress (module, "InitDll")))
        if (! initDll())
            throw std::runtime_error ("InitDll failed");

    return reinterpret_cast<GetFactoryFunction> (GetProcAddress (module, "GetPluginFactory"));
   #else
    auto* module = dlopen (modulePath(), RTLD_NOW | RTLD_LOCAL);

    if (module == nullptr)
        throw std::runtime_error (std::string ("cannot load the VST 3 module: ") + dlerror());

    if (auto* moduleEntry = reinterpret_cast<bool (*) (void*)> (dlsym (module, "ModuleEntry")))
        if (! moduleEntry (module))
            throw std::runtime_error ("ModuleEntry failed");

    return reinterpret_cast<GetFactoryFunction> (dlsym (module, "GetPluginFactory"));
   #endif
}
}

//==============================================================================
IPluginFactory& pluginFactory()
{
    static IPluginFactory* const factory = []
    {
        const auto getFactory = loadModule();

        if (getFactory == nullptr || getFactory() == nullptr)
            throw std::runtime_error ("the VST 3 module has no plug-in factory");

        return getFactory();
    }();

    return *factory;
}

// The plug-in's texts are ASCII.
std::string toUtf8 (const Vst::TChar* text)
{
    std::string result;

    for (; *text != 0; ++text)
        result += *text < 128 ? (char) *text : '?';

    return result;
}

//==============================================================================
void ParameterChanges::add (Vst::ParamID id, Vst::ParamValue value)
{
    queues.emplace_back (id, value);
}

int32 PLUGIN_API ParameterChanges::getParameterCount()
{
    return (int32) queues.size();
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
    return index >= 0 && index < (int32) queues.size() ? &queues[(std::size_t) index] : nullptr;
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const Vst::ParamID&, int32& index)
{
    index = -1;
    return nullptr;
}

tresult PLUGIN_API ParameterChanges::queryInterface (const TUID interfaceId, void** object)
{
    return queryOwnInterface<Vst::IParameterChanges> (this, interfaceId, object);
}

tresult PLUGIN_API ParameterChanges::Queue::getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& pointValue)
{
    if (index != 0)
        return kResultFalse;

    sampleOffset = 0;
    pointValue = value;
    return kResultTrue;
}

tresult PLUGIN_API ParameterChanges::Queue::queryInterface (const TUID interfaceId, void** object)
{
    return queryOwnInterface<Vst::IParamValueQueue> (this, interfaceId, object);
}

//==============================================================================
Vst3Instance::Vst3Instance()
{
    PClassInfo componentClass;

    if (pluginFactory().getClassInfo (0, &componentClass) != kResultOk)
        throw std::runtime_error ("the factory describes no class");

    componentPart = createInstance<Vst::IComponent> (componentClass.cid);
    componentPart->initialize (&hostApplication);
    processorPart = FUnknownPtr<Vst::IAudioProcessor> (componentPart);

    for (auto direction : { Vst::kInput, Vst::kOutput })
    {
        for (int32 index = 0; index < componentPart->getBusCount (Vst::kAudio, direction); ++index)
        {
            Vst::BusInfo bus;

            if (componentPart->getBusInfo (Vst::kAudio, direction, index, bus) == kResultOk
                && (bus.flags & Vst::BusInfo::kDefaultActive) != 0)
                componentPart->activateBus (Vst::kAudio, direction, index, true);
        }
    }

    TUID controllerClass;
    componentPart->getControllerClassId (controllerClass);
    controllerPart = createInstance<Vst::IEditController> (controllerClass);
    controllerPart->initialize (&hostApplication);

    FUnknownPtr<Vst::IConnectionPoint> componentConnection (componentPart), controllerConnection (controllerPart);
    componentConnection->connect (controllerConnection);
    controllerConnection->connect (componentConnection);

    // The controller learns the component's current values from its state.
    setControllerState (state());
}

Vst3Instance::~Vst3Instance()
{
    FUnknownPtr<Vst::IConnectionPoint> componentConnection (componentPart), controllerConnection (controllerPart);
    componentConnection->disconnect (controllerConnection);
    controllerConnection->disconnect (componentConnection);

    controllerPart->terminate();
    componentPart->terminate();
}

std::vector<char> Vst3Instance::state() const
{
    MemoryStream stream;

    if (componentPart->getState (&stream) != kResultOk)
        return {};

    return { stream.getData(), stream.getData() + stream.getSize() };
}

tresult Vst3Instance::setState (std::vector<char> data) const
{
    MemoryStream stream (data.data(), (TSize) data.size());
    return componentPart->setState (&stream);
}

tresult Vst3Instance::setControllerState (std::vector<char> data) const
{
    MemoryStream stream (data.data(), (TSize) data.size());
    return controllerPart->setComponentState (&stream);
}

StereoBlock::StereoBlock (std::vector<float>& left, std::vector<float>& right, int32 numChannels, int32 numSamples,
                          int32 processMode)
    : inputLeft (left), inputRight (right),
      inputChannels { inputLeft.data(), inputRight.data() },
      outputChannels { left.data(), right.data() }
{
    input.numChannels = output.numChannels = numChannels;
    input.channelBuffers32 = inputChannels;
    output.channelBuffers32 = outputChannels;

    data.processMode = processMode;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = numSamples;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &input;
    data.outputs = &output;
}

tresult Vst3Instance::process (std::vector<float>& left, std::vector<float>& right,
                               int32 numChannels, int32 numSamples, Vst::IParameterChanges* changes) const
{
    StereoBlock block (left, right, numChannels, numSamples, setUpProcessMode);
    block.data.inputParameterChanges = changes;
    return processorPart->process (block.data);
}

void Vst3Instance::startProcessing (int32 maxSamples, int32 processMode, double sampleRate) const
{
    Vst::ProcessSetup setup { processMode, Vst::kSample32, maxSamples, sampleRate };
    setUpProcessMode = processMode;
    processorPart->setupProcessing (setup);
    componentPart->setActive (true);
    processorPart->setProcessing (true);
}

void Vst3Instance::stopProcessing() const
{
    processorPart->setProcessing (false);
    componentPart->setActive (false);
}

void Vst3Instance::processStereo (std::vector<float>& left, std::vector<float>& right, ParameterChanges& changes) const
{
    const auto numSamples = (int32) left.size();
    startProcessing (numSamples);
    process (left, right, 2, numSamples, &changes);
    stopProcessing();
}
