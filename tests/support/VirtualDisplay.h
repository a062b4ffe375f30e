#pragma once

#include <X11/Xlib.h>

// A virtual display without a window manager has never heard of the window
// manager's protocol atoms, which JUCE looks up without creating when it
// opens a window. Creating them before JUCE starts lets its window open; the
// connection stays open (and reachable) so the display does not reset and
// forget them. Answers whether there is a display at all.
inline bool prepareVirtualDisplayForWindows()
{
    static Display* const connection = XOpenDisplay (nullptr);

    if (connection == nullptr)
        return false;

    for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
                        "_NET_WM_PING", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
        XInternAtom (connection, name, False);

    XSync (connection, False);
    return true;
}
