#include "Vst3Window.h"

#include <poll.h>

#include <algorithm>
#include <stdexcept>

using namespace Steinberg;

// The IDs of the view interfaces that a host offers, which the SDK's own
// sources leave to the host.
namespace Steinberg
{
DEF_CLASS_IID (IPlugFrame)
DEF_CLASS_IID (Linux::IRunLoop)
}

Vst3Window::~Vst3Window()
{
    close();
}

void Vst3Window::open (Vst::IEditController& controller)
{
    view = owned (controller.createView (Vst::ViewType::kEditor));
    ViewRect size;

    if (view == nullptr || view->getSize (&size) != kResultTrue)
        throw std::runtime_error ("the plug-in has no editor view");

    window.show (size.getWidth(), size.getHeight());
    view->setFrame (this);

    if (view->attached (reinterpret_cast<void*> (window.id()), kPlatformTypeX11EmbedWindowID) != kResultTrue)
        throw std::runtime_error ("the editor does not open in an X11 window");
}

void Vst3Window::close()
{
    if (view == nullptr)
        return;

    view->removed();
    view->setFrame (nullptr);
    view = nullptr;
    window.hide();
}

void Vst3Window::runFor (std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;

    while (std::chrono::steady_clock::now() < end)
    {
        // Handlers may come and go while they run, so each turn works on a copy.
        const auto handlers = eventHandlers;
        std::vector<pollfd> fds;

        for (const auto& [handler, fd] : handlers)
            fds.push_back ({ fd, POLLIN, 0 });

        poll (fds.data(), fds.size(), 1);

        for (size_t i = 0; i < fds.size(); ++i)
            if ((fds[i].revents & POLLIN) != 0)
                handlers[i].first->onFDIsSet (fds[i].fd);
    }
}

void Vst3Window::dragPointer (int x, int fromY, int toY)
{
    window.dragPointer (x, fromY, toY, [this] (auto duration) { runFor (duration); });
}

tresult PLUGIN_API Vst3Window::resizeView (IPlugView*, ViewRect*)
{
    return kResultTrue;
}

tresult PLUGIN_API Vst3Window::registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    eventHandlers.emplace_back (handler, fd);
    return kResultTrue;
}

tresult PLUGIN_API Vst3Window::unregisterEventHandler (Linux::IEventHandler* handler)
{
    eventHandlers.erase (std::remove_if (eventHandlers.begin(), eventHandlers.end(),
                                         [handler] (const auto& entry) { return entry.first == handler; }),
                         eventHandlers.end());
    return kResultTrue;
}

// JUCE's plug-ins keep their timers on a thread of their own, which posts to
// the event handlers above; no timer is offered.
tresult PLUGIN_API Vst3Window::registerTimer (Linux::ITimerHandler*, Linux::TimerInterval)
{
    return kNotImplemented;
}

tresult PLUGIN_API Vst3Window::unregisterTimer (Linux::ITimerHandler*)
{
    return kNotImplemented;
}

tresult PLUGIN_API Vst3Window::queryInterface (const TUID interfaceId, void** object)
{
    if (FUnknownPrivate::iidEqual (interfaceId, IPlugFrame::iid) || FUnknownPrivate::iidEqual (interfaceId, FUnknown::iid))
    {
        *object = static_cast<IPlugFrame*> (this);
        return kResultOk;
    }

    if (FUnknownPrivate::iidEqual (interfaceId, Linux::IRunLoop::iid))
    {
        *object = static_cast<Linux::IRunLoop*> (this);
        return kResultOk;
    }

    *object = nullptr;
    return kNoInterface;
}
