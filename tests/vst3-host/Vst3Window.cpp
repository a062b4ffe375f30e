#include "Vst3Window.h"

#include <pluginterfaces/gui/iplugviewcontentscalesupport.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

using namespace Steinberg;

// The IDs of the view interfaces, which the SDK's own sources leave to the
// host, come with the framework's hosting code that the window's test links
// for its expected pictures (ScreenPicture.h).

Vst3Window::~Vst3Window()
{
    close();
}

void Vst3Window::open (Vst::IEditController& controller, std::optional<float> contentScale)
{
    view = owned (controller.createView (Vst::ViewType::kEditor));

    if (view == nullptr)
        throw std::runtime_error ("the plug-in has no editor view");

    if (contentScale.has_value())
        rescale (*contentScale);

    ViewRect size;

    if (view->getSize (&size) != kResultTrue)
        throw std::runtime_error ("the plug-in's view has no size");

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

// Menus open a moment after the click or the pointing that asks for them,
// and may be placed after they show: a menu counts once it stays put.
std::optional<HostWindow::ScreenArea> Vst3Window::awaitMenu (const std::function<bool (const HostWindow::ScreenArea&)>& isIt)
{
    std::optional<HostWindow::ScreenArea> seen;

    for (int attempt = 0; attempt < 40; ++attempt)
    {
        runFor (std::chrono::milliseconds (100));
        std::optional<HostWindow::ScreenArea> now;

        for (const auto& area : window.otherWindowsShown())
            if (isIt (area))
                now = area;

        const auto same = [] (auto& a, auto& b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; };

        if (now.has_value() && seen.has_value() && same (*now, *seen))
            return now;

        seen = now;
    }

    return std::nullopt;
}

void Vst3Window::chooseFromLastSubmenu (int x, int y, int index, int itemsInSubmenu)
{
    const auto runEvents = [this] (auto duration) { runFor (duration); };

    // Menus have a border of two pixels (at their scale) around items of equal height.
    constexpr int border = 2;
    constexpr int minimumMenuWidth = 50;

    // A busy machine may take the click or the pointing late; a menu left
    // open is closed by a click on the bare panel below the point (where the
    // menu, which opens at the point, is not), and the whole is tried again.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        // The menu opens at the point; the list of the entry under the point
        // may open beside it.
        window.rightClick (x, y, runEvents);
        const auto menu = awaitMenu ([x] (auto& area) { return std::abs (area.x - x) <= border && area.width >= minimumMenuWidth; });

        if (menu.has_value())
        {
            // A list opens level with its entry: the last entry's in the menu's
            // lower half, not that of an entry the pointer passed on its way.
            window.movePointer (menu->x + menu->width / 2, menu->y + menu->height - 4 * border);
            const auto submenu = awaitMenu ([&menu] (auto& area)
            {
                return area.x > menu->x && area.width >= minimumMenuWidth && area.y > menu->y + menu->height / 2;
            });

            if (submenu.has_value())
            {
                const auto itemHeight = (submenu->height - 2 * border) / itemsInSubmenu;
                window.clickAt (submenu->x + submenu->width / 2,
                                submenu->y + border + itemHeight * index + itemHeight / 2, runEvents);
                return;
            }
        }

        window.clickAt (x, y + 400, runEvents);
    }

    throw std::runtime_error ("the menu did not open its list");
}

void Vst3Window::rescale (float contentScale)
{
    FUnknownPtr<IPlugViewContentScaleSupport> scaling (view);

    if (scaling == nullptr || scaling->setContentScaleFactor (contentScale) != kResultTrue)
        throw std::runtime_error ("the view takes no content scale");
}

ViewRect Vst3Window::viewSize() const
{
    ViewRect size;
    view->getSize (&size);
    return size;
}

tresult PLUGIN_API Vst3Window::resizeView (IPlugView* resizedView, ViewRect* newSize)
{
    resizeRequests.emplace_back (newSize->getWidth(), newSize->getHeight());

    if (! followsResizeRequests)
        return kResultFalse;

    window.show (newSize->getWidth(), newSize->getHeight());
    return resizedView->onSize (newSize);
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
