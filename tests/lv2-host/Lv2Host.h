#pragma once

#include <lilv/lilv.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// URIs as the numbers that a host and its plug-ins share.
class UridMap
{
public:
    UridMap() = default;
    UridMap (const UridMap&) = delete;
    UridMap& operator= (const UridMap&) = delete;

    LV2_URID map (const char* uri);
    const char* unmap (LV2_URID urid) const;

    LV2_URID_Map mapFeature { this, [] (LV2_URID_Map_Handle self, const char* uri)
                              { return static_cast<UridMap*> (self)->map (uri); } };
    LV2_URID_Unmap unmapFeature { this, [] (LV2_URID_Unmap_Handle self, LV2_URID urid)
                                  { return static_cast<const UridMap*> (self)->unmap (urid); } };

private:
    std::map<std::string, LV2_URID> ids;
    std::vector<std::string> uris;
};

using Node = std::unique_ptr<LilvNode, decltype (&lilv_node_free)>;

// What a host built on lilv sees: the built bundle (or the one in the folder
// of STREVIK_MODULE, an installed copy) beside LV2's core bundle, which names
// the plug-in classes.
class Lv2World
{
public:
    Lv2World();
    ~Lv2World();

    Lv2World (const Lv2World&) = delete;
    Lv2World& operator= (const Lv2World&) = delete;

    LilvWorld* get() const noexcept                { return world; }
    const LilvPlugin* plugin() const noexcept      { return strevik; }
    Node uri (const std::string& text) const;

    // The port with this symbol, or nullptr.
    const LilvPort* port (const char* symbol) const;

    UridMap urids;

private:
    LilvWorld* world = lilv_world_new();
    const LilvPlugin* strevik = nullptr;
};

// One instance of the plug-in with a buffer for each of its ports, run as a
// host runs it: in blocks no longer than the maximum it announced, with the
// features hosts give (a URID map, options, bounded blocks) and both atom
// ports connected. Without host features it is run as lv2apply runs it: no
// features at all, no atom ports, blocks of any length.
class Lv2Instance
{
public:
    static constexpr int maxBlockLength = 512;

    explicit Lv2Instance (Lv2World& world, bool withHostFeatures = true);
    ~Lv2Instance();

    Lv2Instance (const Lv2Instance&) = delete;
    Lv2Instance& operator= (const Lv2Instance&) = delete;

    LV2_Handle handle() const noexcept   { return lilv_instance_get_handle (instance); }

    // The value of the control port with this symbol: the host's input, or
    // what the plug-in wrote to an output (its latency) at its last run.
    float& control (const char* symbol);

    // The two channels, processed in place.
    void process (std::vector<float>& left, std::vector<float>& right);
    void processSilence (int numFrames);

    // When set, each of the plug-in's runs is made through it: it calls
    // runPlugin, which does nothing but call the plug-in, on the thread that
    // stands for the host's audio thread.
    std::function<void (const std::function<void()>& runPlugin)> aroundRun;

    // What a host does when it stops processing and starts again.
    void deactivateAndActivate();

    // How often the plug-in has told the host that its state changed.
    int stateChangesReported() const noexcept  { return stateChanges; }

    // The properties the plug-in stores when a host saves its state, by key.
    std::map<std::string, std::string> storedProperties() const;

    // A host's save and restore: the port values and the plug-in's properties.
    LilvState* saveState() const;
    void restore (const LilvState& state);

    // Hands the plug-in one property to restore from, as a preset without port values does.
    void restoreProperty (const char* key, const std::string& value);

    const std::vector<const LV2_Feature*>& features() const noexcept  { return featureList; }

private:
    void connectPorts (bool withAtomPorts);
    void run (int numFrames);
    void countStateChanges();
    float* controlBuffer (const char* symbol);

    Lv2World& world;
    const bool blocksAreBounded;
    int32_t blockLength = maxBlockLength;
    std::vector<LV2_Options_Option> options;
    LV2_Feature mapFeature, unmapFeature, optionsFeature, boundedBlockFeature;
    std::vector<const LV2_Feature*> featureList;

    LilvInstance* instance = nullptr;
    std::vector<float> controls;
    std::vector<std::vector<float>> audioInputs, audioOutputs;
    std::vector<uint64_t> eventsIn, eventsOut;
    int stateChanges = 0;
};
