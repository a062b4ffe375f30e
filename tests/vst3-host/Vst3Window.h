#pragma once

#include "support/HostWindow.h"

#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// A Linux VST 3 host's window, in which a plug-in's editor opens with the
// host's run loop offered through the view's frame. The plug-in then runs its
// events on the thread that runs this loop, as it does in a real host.
class Vst3Window final : public Steinberg::IPlugFrame,
                         public Steinberg::Linux::IRunLoop
{
public:
    Vst3Window() = default;
    ~Vst3Window();

    Vst3Window (const Vst3Window&) = delete;
    Vst3Window& operator= (const Vst3Window&) = delete;

    // Opens the controller's editor in the window, on a screen of that
    // content scale when one is given; close it before the controller goes.
    void open (Steinberg::Vst::IEditController& controller, std::optional<float> contentScale = std::nullopt);
    void close();

    // Runs the plug-in's events for this long.
    void runFor (std::chrono::milliseconds duration);

    void dragPointer (int x, int fromY, int toY);

    // Right-clicks at a point; in the menu that opens, points at its last
    // entry and clicks the item at index of the list that entry opens.
    void chooseFromLastSubmenu (int x, int y, int index, int itemsInSubmenu);

    // A new content scale for the open view, as a host gives it when its
    // window moves to a screen of another scale.
    void rescale (float contentScale);

    // The size the open view asks for.
    Steinberg::ViewRect viewSize() const;

    HostWindow& hostWindow() { return window; }

    // Whether the window follows the view's requests to resize it, as most
    // hosts do; the sizes it was asked for.
    bool followsResizeRequests = true;
    std::vector<std::pair<int, int>> resizeRequests;

    Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView*, Steinberg::ViewRect*) override;

    Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* handler,
                                                        Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler* handler,
                                                 Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId, void** object) override;
    Steinberg::uint32 PLUGIN_API addRef() override  { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    std::optional<HostWindow::ScreenArea> awaitMenu (const std::function<bool (const HostWindow::ScreenArea&)>& isIt);

    HostWindow window;
    Steinberg::IPtr<Steinberg::IPlugView> view;
    std::vector<std::pair<Steinberg::Linux::IEventHandler*, int>> eventHandlers;
};
