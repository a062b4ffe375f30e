#include "Vst2Host.h"

#include "support/ModulePath.h"

#include <dlfcn.h>

#include <stdexcept>
#include <thread>

namespace
{
using EntryPoint = AEffect* (*) (audioMasterCallback);

// The module stays loaded for the whole run, as a host keeps it while any
// of its instances may still be alive.
EntryPoint entryPoint()
{
    static const auto entry = []
    {
        auto* module = dlopen (modulePath(), RTLD_NOW | RTLD_LOCAL);

        if (module == nullptr)
            throw std::runtime_error (std::string ("cannot load the VST 2.4 module: ") + dlerror());

        auto* symbol = dlsym (module, "VSTPluginMain");

        if (symbol == nullptr)
            throw std::runtime_error ("the VST 2.4 module exports no VSTPluginMain");

        return reinterpret_cast<EntryPoint> (symbol);
    }();

    return entry;
}
}

// The record's field reserved for the host leads back to the instance.
VstIntPtr Vst2Instance::hostCallback (AEffect* effect, int opcode, int, VstIntPtr, void*, float)
{
    if (auto* instance = effect != nullptr ? reinterpret_cast<Vst2Instance*> (effect->resvd1) : nullptr)
        if (opcode >= 0 && opcode < (int) instance->hostCalls.size())
            ++instance->hostCalls[(size_t) opcode];

    return opcode == audioMasterVersion ? kVstVersion : 0;
}

Vst2Instance::Vst2Instance()
    : aeffect (entryPoint() (hostCallback))
{
    if (aeffect == nullptr)
        throw std::runtime_error ("VSTPluginMain returned no instance");

    aeffect->resvd1 = reinterpret_cast<VstIntPtr> (this);
    dispatch (effOpen);
}

Vst2Instance::~Vst2Instance()
{
    dispatch (effClose);
}

VstIntPtr Vst2Instance::dispatch (int opcode, int index, VstIntPtr value, void* ptr, float opt) const
{
    return aeffect->dispatcher (aeffect, opcode, index, value, ptr, opt);
}

std::string Vst2Instance::text (int opcode, int index) const
{
    char buffer[256] = {};
    dispatch (opcode, index, 0, buffer);
    return buffer;
}

std::vector<char> Vst2Instance::chunk() const
{
    void* data = nullptr;
    const auto size = dispatch (effGetChunk, 0, 0, &data);

    if (data == nullptr || size <= 0)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    return { bytes, bytes + size };
}

void Vst2Instance::setChunk (const std::vector<char>& data) const
{
    std::vector<char> copy (data);
    dispatch (effSetChunk, 0, (VstIntPtr) copy.size(), copy.data());
}

void Vst2Instance::resume (float sampleRate, int blockSize) const
{
    dispatch (effSetSampleRate, 0, 0, nullptr, sampleRate);
    dispatch (effSetBlockSize, 0, blockSize);
    dispatch (effMainsChanged, 0, 1);
}

void Vst2Instance::processStereo (std::vector<float>& left, std::vector<float>& right) const
{
    std::vector<float> inLeft (left), inRight (right);
    float* inputs[] = { inLeft.data(), inRight.data() };
    float* outputs[] = { left.data(), right.data() };
    aeffect->processReplacing (aeffect, inputs, outputs, (int) left.size());
}

void Vst2Instance::idleFor (std::chrono::milliseconds duration) const
{
    for (const auto end = std::chrono::steady_clock::now() + duration; std::chrono::steady_clock::now() < end;)
    {
        dispatch (effEditIdle);
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
}

int Vst2Instance::callsTo (int hostOpcode) const
{
    return hostCalls.at ((size_t) hostOpcode);
}
