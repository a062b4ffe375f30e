#include "Lv2Host.h"

#include "support/ModulePath.h"

#include <lv2/atom/atom.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/state/state.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

LV2_URID UridMap::map (const char* uri)
{
    const auto [it, isNew] = ids.emplace (uri, (LV2_URID) ids.size() + 1);

    if (isNew)
        uris.emplace_back (uri);

    return it->second;
}

const char* UridMap::unmap (LV2_URID urid) const
{
    return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
}

//==============================================================================
namespace
{
std::string folderOf (const std::string& path)
{
    return path.substr (0, path.find_last_of ('/') + 1);
}

std::string fileUri (const std::string& folder)
{
    return "file://" + folder;
}
}

Lv2World::Lv2World()
{
    // LV2's core bundle (from Debian's lv2-dev) names the plug-in classes,
    // found in a folder that holds it alone; plug-ins come from our bundle.
    const Node searchPath { lilv_new_string (world, STREVIK_LV2_CORE_FOLDER), &lilv_node_free };
    lilv_world_set_option (world, LILV_OPTION_LV2_PATH, searchPath.get());
    lilv_world_load_all (world);

    const auto bundle = uri (fileUri (folderOf (modulePath())));
    lilv_world_load_bundle (world, bundle.get());

    strevik = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uri (STREVIK_LV2_URI).get());

    if (strevik == nullptr)
        throw std::runtime_error ("no plug-in " STREVIK_LV2_URI " in the bundle beside " + std::string (modulePath()));
}

Lv2World::~Lv2World()
{
    lilv_world_free (world);
}

Node Lv2World::uri (const std::string& text) const
{
    return { lilv_new_uri (world, text.c_str()), &lilv_node_free };
}

const LilvPort* Lv2World::port (const char* symbol) const
{
    const Node name { lilv_new_string (world, symbol), &lilv_node_free };
    return lilv_plugin_get_port_by_symbol (strevik, name.get());
}

//==============================================================================
namespace
{
constexpr double sampleRate = 48000.0;
constexpr size_t eventBufferBytes = 16384;
}

Lv2Instance::Lv2Instance (Lv2World& worldIn, bool withHostFeatures)
    : world (worldIn), blocksAreBounded (withHostFeatures)
{
    auto& urids = world.urids;
    options = { { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t),
                  urids.map (LV2_ATOM__Int), &blockLength },
                { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr } };
    mapFeature = { LV2_URID__map, &urids.mapFeature };
    unmapFeature = { LV2_URID__unmap, &urids.unmapFeature };
    optionsFeature = { LV2_OPTIONS__options, options.data() };
    boundedBlockFeature = { LV2_BUF_SIZE__boundedBlockLength, nullptr };

    if (withHostFeatures)
        featureList = { &mapFeature, &unmapFeature, &optionsFeature, &boundedBlockFeature };

    featureList.push_back (nullptr);

    instance = lilv_plugin_instantiate (world.plugin(), sampleRate, featureList.data());

    if (instance == nullptr)
        throw std::runtime_error ("the plug-in did not instantiate");

    connectPorts (withHostFeatures);
    lilv_instance_activate (instance);
}

Lv2Instance::~Lv2Instance()
{
    lilv_instance_deactivate (instance);
    lilv_instance_free (instance);
}

void Lv2Instance::deactivateAndActivate()
{
    lilv_instance_deactivate (instance);
    lilv_instance_activate (instance);
}

void Lv2Instance::connectPorts (bool withAtomPorts)
{
    const auto* plugin = world.plugin();
    const auto numPorts = lilv_plugin_get_num_ports (plugin);
    controls.resize (numPorts);
    lilv_plugin_get_port_ranges_float (plugin, nullptr, nullptr, controls.data());

    const auto controlPort = world.uri (LV2_CORE__ControlPort), atomPort = world.uri (LV2_ATOM__AtomPort),
               audioPort = world.uri (LV2_CORE__AudioPort), inputPort = world.uri (LV2_CORE__InputPort);

    for (uint32_t index = 0; index < numPorts; ++index)
    {
        const auto* port = lilv_plugin_get_port_by_index (plugin, index);
        const auto isInput = lilv_port_is_a (plugin, port, inputPort.get());

        if (lilv_port_is_a (plugin, port, controlPort.get()))
        {
            if (std::isnan (controls[index]))
                controls[index] = 0.0f;

            lilv_instance_connect_port (instance, index, &controls[index]);
        }
        else if (lilv_port_is_a (plugin, port, audioPort.get()))
        {
            (isInput ? audioInputs : audioOutputs).emplace_back();
        }
        else if (lilv_port_is_a (plugin, port, atomPort.get()))
        {
            auto& buffer = isInput ? eventsIn : eventsOut;
            buffer.assign (eventBufferBytes / sizeof (uint64_t), 0);
            lilv_instance_connect_port (instance, index, withAtomPorts ? buffer.data() : nullptr);
        }
    }
}

float* Lv2Instance::controlBuffer (const char* symbol)
{
    const auto* port = world.port (symbol);
    return port != nullptr ? &controls[lilv_port_get_index (world.plugin(), port)] : nullptr;
}

float& Lv2Instance::control (const char* symbol)
{
    if (auto* buffer = controlBuffer (symbol))
        return *buffer;

    throw std::invalid_argument (std::string ("no control port ") + symbol);
}

void Lv2Instance::process (std::vector<float>& left, std::vector<float>& right)
{
    const auto numFrames = (int) std::min (left.size(), right.size());
    const auto pieceLength = blocksAreBounded ? maxBlockLength : numFrames;

    for (int start = 0; start < numFrames; start += pieceLength)
    {
        const auto length = std::min (pieceLength, numFrames - start);

        for (auto& input : audioInputs)
            input.resize ((size_t) length);

        std::copy_n (left.begin() + start, length, audioInputs.at (0).begin());
        std::copy_n (right.begin() + start, length, audioInputs.at (1).begin());
        run (length);
        std::copy_n (audioOutputs.at (0).begin(), length, left.begin() + start);
        std::copy_n (audioOutputs.at (1).begin(), length, right.begin() + start);
    }
}

void Lv2Instance::processSilence (int numFrames)
{
    std::vector<float> left ((size_t) numFrames), right ((size_t) numFrames);
    process (left, right);
}

void Lv2Instance::run (int numFrames)
{
    const auto* plugin = world.plugin();
    const auto audioPort = world.uri (LV2_CORE__AudioPort), inputPort = world.uri (LV2_CORE__InputPort);
    size_t inputs = 0, outputs = 0;

    for (uint32_t index = 0; index < lilv_plugin_get_num_ports (plugin); ++index)
    {
        const auto* port = lilv_plugin_get_port_by_index (plugin, index);

        if (! lilv_port_is_a (plugin, port, audioPort.get()))
            continue;

        auto& buffer = lilv_port_is_a (plugin, port, inputPort.get()) ? audioInputs.at (inputs++) : audioOutputs.at (outputs++);
        buffer.resize ((size_t) numFrames);
        lilv_instance_connect_port (instance, index, buffer.data());
    }

    // An empty sequence in; room for the plug-in's events out.
    auto* in = reinterpret_cast<LV2_Atom_Sequence*> (eventsIn.data());
    in->atom = { sizeof (LV2_Atom_Sequence_Body), world.urids.map (LV2_ATOM__Sequence) };
    in->body = { 0, 0 };
    auto* out = reinterpret_cast<LV2_Atom_Sequence*> (eventsOut.data());
    out->atom = { (uint32_t) (eventBufferBytes - sizeof (LV2_Atom)), world.urids.map (LV2_ATOM__Chunk) };

    const std::function<void()> runPlugin = [this, numFrames] { lilv_instance_run (instance, (uint32_t) numFrames); };

    if (aroundRun)
        aroundRun (runPlugin);
    else
        runPlugin();

    countStateChanges();
}

void Lv2Instance::countStateChanges()
{
    const auto* out = reinterpret_cast<const LV2_Atom_Sequence*> (eventsOut.data());

    if (out->atom.type != world.urids.map (LV2_ATOM__Sequence))
        return;

    LV2_ATOM_SEQUENCE_FOREACH (out, event)
    {
        const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);

        if (event->body.type == world.urids.map (LV2_ATOM__Object) && object->body.otype == world.urids.map (LV2_STATE__StateChanged))
            ++stateChanges;
    }
}

//==============================================================================
namespace
{
const LV2_State_Interface& stateInterface (LilvInstance* instance)
{
    const auto* state = static_cast<const LV2_State_Interface*> (lilv_instance_get_extension_data (instance, LV2_STATE__interface));

    if (state == nullptr)
        throw std::runtime_error ("the plug-in has no state interface");

    return *state;
}

// What a plug-in stores, as text, by key.
struct StoredProperties
{
    const UridMap& urids;
    std::map<std::string, std::string> values;

    static LV2_State_Status store (LV2_State_Handle handle, uint32_t key, const void* value, size_t size, uint32_t, uint32_t)
    {
        auto& self = *static_cast<StoredProperties*> (handle);
        self.values[self.urids.unmap (key)] = std::string (static_cast<const char*> (value), size);
        return LV2_STATE_SUCCESS;
    }
};

// One property for a plug-in to restore from.
struct PropertyToRestore
{
    LV2_URID key, type;
    std::string value;

    static const void* retrieve (LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags)
    {
        const auto& self = *static_cast<const PropertyToRestore*> (handle);

        if (key != self.key)
            return nullptr;

        *size = self.value.size();
        *type = self.type;
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        return self.value.data();
    }
};
}

std::map<std::string, std::string> Lv2Instance::storedProperties() const
{
    StoredProperties stored { world.urids, {} };
    stateInterface (instance).save (handle(), StoredProperties::store, &stored, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE,
                                    featureList.data());
    return stored.values;
}

void Lv2Instance::restoreProperty (const char* key, const std::string& value)
{
    PropertyToRestore property { world.urids.map (key), world.urids.map (LV2_ATOM__String), value };
    stateInterface (instance).restore (handle(), PropertyToRestore::retrieve, &property, 0, featureList.data());
}

LilvState* Lv2Instance::saveState() const
{
    const auto getValue = [] (const char* symbol, void* self, uint32_t* size, uint32_t* type) -> const void*
    {
        auto& host = *static_cast<Lv2Instance*> (self);
        *size = sizeof (float);
        *type = host.world.urids.map (LV2_ATOM__Float);
        return host.controlBuffer (symbol);
    };

    return lilv_state_new_from_instance (world.plugin(), instance, &world.urids.mapFeature, nullptr, nullptr, nullptr,
                                         nullptr, getValue, const_cast<Lv2Instance*> (this), 0, featureList.data());
}

void Lv2Instance::restore (const LilvState& state)
{
    const auto setValue = [] (const char* symbol, void* self, const void* value, uint32_t size, uint32_t)
    {
        if (auto* buffer = static_cast<Lv2Instance*> (self)->controlBuffer (symbol); buffer != nullptr && size == sizeof (float))
            *buffer = *static_cast<const float*> (value);
    };

    lilv_state_restore (&state, instance, setValue, this, 0, featureList.data());
}
