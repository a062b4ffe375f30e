// Loads the VST 3 module built alongside, creates its processor component and
// hands it the fuzz data as the state a host restores.
#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "public.sdk/source/common/memorystream.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Steinberg::Vst
{
// Defines the iid constants of the two interfaces; without them the uses of iid below would not
// link.
DEF_CLASS_IID (IComponent)
DEF_CLASS_IID (IHostApplication)
}

using namespace Steinberg;

namespace
{
// libFuzzer catches the abort as a crash and keeps the input that led to it.
[[noreturn]] void fail (const char* what)
{
    std::fprintf (stderr, "fuzz_vst3_state: %s\n", what);
    std::abort();
}

// The least a component needs from its host: a name, and no objects.
class MinimalHost final : public Vst::IHostApplication
{
public:
    tresult PLUGIN_API getName (Vst::String128 name) override
    {
        const char16_t hostName[] = u"Strevik fuzzer";
        // sizeof counts bytes and includes the closing zero; the 15 characters fit into the 128 of
        // String128.
        std::memcpy (name, hostName, sizeof (hostName));
        return kResultOk;
    }

    tresult PLUGIN_API createInstance (TUID, TUID, void** object) override
    {
        *object = nullptr;
        return kNotImplemented;
    }

    tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
    {
        QUERY_INTERFACE (iid, object, FUnknown::iid, Vst::IHostApplication)
        QUERY_INTERFACE (iid, object, Vst::IHostApplication::iid, Vst::IHostApplication)
        *object = nullptr;
        return kNoInterface;
    }

    // The host is a static object, so the counts are constant and release deletes nothing.
    uint32 PLUGIN_API addRef() override  { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
};

// Loads the module, runs its entry point, then creates and initialises the first class of the
// audio effect category. The module stays open, because the component's code lives in it. A step
// that fails ends the process.
Vst::IComponent* createComponent()
{
    auto* module = dlopen (STREVIK_VST3_MODULE, RTLD_NOW | RTLD_LOCAL);

    if (module == nullptr)
        fail (dlerror());

    using ModuleEntry = bool (*) (void*);
    using GetPluginFactory = IPluginFactory* (*)();

    auto* moduleEntry = reinterpret_cast<ModuleEntry> (dlsym (module, "ModuleEntry"));
    auto* getPluginFactory = reinterpret_cast<GetPluginFactory> (dlsym (module, "GetPluginFactory"));

    // The order of the tests matters: moduleEntry is called only once both symbols are known, and
    // before the factory is asked for.
    if (moduleEntry == nullptr || getPluginFactory == nullptr || ! moduleEntry (module))
        fail ("the module lacks its entry points");

    auto* factory = getPluginFactory();

    for (int32 i = 0; factory != nullptr && i < factory->countClasses(); ++i)
    {
        PClassInfo info;

        if (factory->getClassInfo (i, &info) != kResultOk || std::strcmp (info.category, kVstAudioEffectClass) != 0)
            continue;

        void* component = nullptr;

        if (factory->createInstance (info.cid, Vst::IComponent::iid, &component) != kResultOk || component == nullptr)
            fail ("the component could not be created");

        // Static, because the component may keep the pointer after this function has returned.
        static MinimalHost host;
        auto* result = static_cast<Vst::IComponent*> (component);

        if (result->initialize (&host) != kResultOk)
            fail ("the component did not initialise");

        return result;
    }

    fail ("the module has no processor component");
}

// Created once and shared by all inputs, so each input meets the state left by the earlier ones.
Vst::IComponent* component = nullptr;

std::vector<char> savedState()
{
    MemoryStream saved;

    if (component->getState (&saved) != kResultOk)
        fail ("getState failed");

    return { saved.getData(), saved.getData() + saved.getSize() };
}
}

// The module is loaded before fuzzing starts, so that its coverage counts.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    component = createComponent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Taken before setState, as the comparison after a refusal needs the state from before.
    const auto before = savedState();
    MemoryStream input (const_cast<std::uint8_t*> (data), (TSize) size);

    // What is refused changes nothing.
    if (component->setState (&input) != kResultTrue)
    {
        if (savedState() != before)
            fail ("a refused state changed the component");

        return 0;
    }

    // What was accepted must be saved, and what is saved must be accepted.
    auto saved = savedState();
    // A new stream starts reading at the beginning; saved owns the bytes and must outlive it.
    MemoryStream savedInput (saved.data(), (TSize) saved.size());

    if (component->setState (&savedInput) != kResultTrue)
        fail ("the saved state was refused");

    return 0;
}
