/*
 * Plays the host and its user over an X connection of its own: it makes one top-level window,
 * reads back the pixels shown in it and sends pointer events through the XTest extension. Xlib
 * buffers requests, so the pointer methods flush them before the caller's EventRunner gives the
 * tested code time to respond. Where the result must be in place on the server, XSync is used
 * instead, which also waits until the requests are handled.
 */
#include "HostWindow.h"
#include "VirtualDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>

using namespace std::chrono_literals;

HostWindow::HostWindow()
    : display (XOpenDisplay (nullptr))
{
    if (display == nullptr || ! prepareVirtualDisplayForWindows())
        throw std::runtime_error ("no X display");

    // The window starts one pixel large and unmapped; show gives it its size and makes it visible.
    window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1, 1, 0, 0, 0);
    // Waits until the server has made the window, so that its ID already means something to other
    // connections.
    XSync (display, False);
}

HostWindow::~HostWindow()
{
    XDestroyWindow (display, window);
    XCloseDisplay (display);
}

void HostWindow::show (int width, int height)
{
    XResizeWindow (display, window, (unsigned) width, (unsigned) height);
    XMapWindow (display, window);
    XSync (display, False);
}

void HostWindow::hide()
{
    XUnmapWindow (display, window);
    XSync (display, False);
}

// The window must be showing and at least this large, since XGetImage raises an X error for an
// area outside it.
std::vector<std::uint32_t> HostWindow::picture (int width, int height) const
{
    XSync (display, False);
    auto* image = XGetImage (display, window, 0, 0, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap);

    if (image == nullptr)
        return {};

    std::vector<std::uint32_t> pixels;

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back ((std::uint32_t) XGetPixel (image, x, y) & 0xffffffu);

    XDestroyImage (image);
    return pixels;
}

void HostWindow::dragPointer (int x, int fromY, int toY, const EventRunner& runEvents)
{
    XTestFakeMotionEvent (display, -1, x, fromY, CurrentTime);
    XTestFakeButtonEvent (display, Button1, True, CurrentTime);
    XFlush (display);
    runEvents (50ms);

    // Moves one pixel a step, up or down; with equal ends the button is pressed and released
    // without a drag.
    for (int y = fromY; y != toY; y += toY > fromY ? 1 : -1)
    {
        XTestFakeMotionEvent (display, -1, x, y, CurrentTime);
        XFlush (display);
        runEvents (5ms);
    }

    XTestFakeButtonEvent (display, Button1, False, CurrentTime);
    XFlush (display);
}

void HostWindow::rightClick (int x, int y, const EventRunner& runEvents)
{
    click (Button3, x, y, 50ms, runEvents);
}

void HostWindow::movePointer (int x, int y)
{
    XTestFakeMotionEvent (display, -1, x, y, CurrentTime);
    XFlush (display);
}

void HostWindow::clickAt (int x, int y, const EventRunner& runEvents)
{
    click (Button1, x, y, 400ms, runEvents);
}

// The pointer moved there, a rest, then the button pressed and released.
void HostWindow::click (unsigned button, int x, int y, std::chrono::milliseconds rest, const EventRunner& runEvents)
{
    movePointer (x, y);
    runEvents (rest);
    XTestFakeButtonEvent (display, button, True, CurrentTime);
    XFlush (display);
    runEvents (50ms);
    XTestFakeButtonEvent (display, button, False, CurrentTime);
    XFlush (display);
}

std::vector<HostWindow::ScreenArea> HostWindow::otherWindowsShown() const
{
    std::vector<ScreenArea> shown;
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;

    if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
        return shown;

    for (unsigned i = 0; i < count; ++i)
    {
        XWindowAttributes attributes {};

        // The root's children include unmapped windows, so only viewable ones are taken, and this
        // window is left out by its ID.
        if (children[i] != window && XGetWindowAttributes (display, children[i], &attributes) != 0
            && attributes.map_state == IsViewable)
            shown.push_back ({ attributes.x, attributes.y, attributes.width, attributes.height });
    }

    XFree (children);
    return shown;
}

std::pair<int, int> HostWindow::size() const
{
    XWindowAttributes attributes {};
    XGetWindowAttributes (display, window, &attributes);
    return { attributes.width, attributes.height };
}

std::vector<std::uint32_t> HostWindow::pixels (int width, int height) const
{
    XSync (display, False);
    std::vector<std::uint32_t> shown;

    // Compared before the image is asked for, to keep XGetImage from an X error: a window 300
    // pixels wide asked for 301 gives an empty vector.
    if (const auto [shownWidth, shownHeight] = size(); width > shownWidth || height > shownHeight)
        return shown;

    if (auto* image = XGetImage (display, window, 0, 0, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap))
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                shown.push_back ((std::uint32_t) XGetPixel (image, x, y) & 0xffffff);

        XDestroyImage (image);
    }

    return shown;
}
