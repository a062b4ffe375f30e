#pragma once

#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <atomic>
#include <functional>
#include <thread>

// What the plug-in tells its host through the component handler.
class RecordingComponentHandler final : public Steinberg::Vst::IComponentHandler,
                                        public Steinberg::Vst::IComponentHandler2
{
    using tresult = Steinberg::tresult;
    using ParamID = Steinberg::Vst::ParamID;

public:
    int edits = 0, gestures = 0, dirtyMarks = 0;
    std::atomic<int> latencyChanges { 0 };
    std::atomic<std::thread::id> latencyChangeThread {};   // the thread the last one came on

    // What the host does while the plug-in restarts it for a latency change,
    // before it answers (and counts the change).
    std::function<void()> duringLatencyChange;

    tresult PLUGIN_API beginEdit (ParamID) override                              { ++gestures; return Steinberg::kResultOk; }
    tresult PLUGIN_API performEdit (ParamID, Steinberg::Vst::ParamValue) override { ++edits; return Steinberg::kResultOk; }
    tresult PLUGIN_API endEdit (ParamID) override                                { ++gestures; return Steinberg::kResultOk; }

    tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override
    {
        if ((flags & Steinberg::Vst::kLatencyChanged) != 0)
        {
            latencyChangeThread = std::this_thread::get_id();

            if (duringLatencyChange)
                duringLatencyChange();

            ++latencyChanges;
        }

        return Steinberg::kResultOk;
    }

    tresult PLUGIN_API setDirty (Steinberg::TBool state) override
    {
        if (state)
            ++dirtyMarks;

        return Steinberg::kResultOk;
    }

    tresult PLUGIN_API requestOpenEditor (Steinberg::FIDString) override { return Steinberg::kNotImplemented; }
    tresult PLUGIN_API startGroupEdit() override                        { return Steinberg::kNotImplemented; }
    tresult PLUGIN_API finishGroupEdit() override                       { return Steinberg::kNotImplemented; }

    tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId, void** object) override
    {
        using Steinberg::FUnknownPrivate::iidEqual;

        if (iidEqual (interfaceId, Steinberg::Vst::IComponentHandler2::iid))
        {
            *object = static_cast<Steinberg::Vst::IComponentHandler2*> (this);
            return Steinberg::kResultOk;
        }

        if (iidEqual (interfaceId, Steinberg::Vst::IComponentHandler::iid) || iidEqual (interfaceId, Steinberg::FUnknown::iid))
        {
            *object = static_cast<Steinberg::Vst::IComponentHandler*> (this);
            return Steinberg::kResultOk;
        }

        *object = nullptr;
        return Steinberg::kNoInterface;
    }

    Steinberg::uint32 PLUGIN_API addRef() override  { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }
};
