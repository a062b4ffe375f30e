#pragma once

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <vector>

// A minimal VST 2.4 host: it loads the built module, asks its entry point for
// an instance with a callback that reports VST 2.4, and talks to the instance
// only through the AEffect record, as any host does.
class Vst2Instance
{
public:
    Vst2Instance();
    ~Vst2Instance();

    Vst2Instance (const Vst2Instance&) = delete;
    Vst2Instance& operator= (const Vst2Instance&) = delete;

    AEffect& effect() const noexcept { return *aeffect; }

    VstIntPtr dispatch (int opcode, int index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f) const;

    // Answers of the requests that fill a text buffer.
    std::string text (int opcode, int index = 0) const;

    std::vector<char> chunk() const;
    void setChunk (const std::vector<char>& data) const;

    // What a host does before it starts streaming audio.
    void resume (float sampleRate, int blockSize) const;

    void processStereo (std::vector<float>& left, std::vector<float>& right) const;

    // Runs the plug-in's events for a while, as Linux VST 2.4 hosts do
    // through effEditIdle.
    void idleFor (std::chrono::milliseconds duration) const;

    // How often the instance has called its host with the request of this
    // number, as a VST 2.4 host receives it.
    int callsTo (int hostOpcode) const;

private:
    static VstIntPtr hostCallback (AEffect*, int opcode, int, VstIntPtr, void*, float);

    AEffect* aeffect = nullptr;
    std::array<std::atomic<int>, 64> hostCalls {};
};
