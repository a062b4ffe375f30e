#pragma once

#include "Lv2Host.h"
#include "support/HostWindow.h"

#include <lv2/ui/ui.h>

#include <chrono>

// A Linux LV2 host's window with the plug-in's editor in it, opened as hosts
// open an X11 UI: the UI's binary is loaded and its descriptor instantiated
// with the host window as parent, access to the plug-in instance, the host's
// URID map, a resize feature and the idle interface, through which the host
// runs the editor's events.
class Lv2Window
{
public:
    Lv2Window (HostWindow& window, Lv2World& world, Lv2Instance& plugin);
    ~Lv2Window();

    Lv2Window (const Lv2Window&) = delete;
    Lv2Window& operator= (const Lv2Window&) = delete;

    // Runs the editor's events for this long, as a host's idle callbacks do.
    void runFor (std::chrono::milliseconds duration);

    // The size the editor asked its host window for.
    int width = 0, height = 0;

    // How often the editor wrote to one of the plug-in's ports.
    int portWrites = 0;

private:
    // The editor keeps it and asks through it whenever its size changes.
    LV2UI_Resize resize { this, [] (LV2UI_Feature_Handle self, int newWidth, int newHeight)
    {
        static_cast<Lv2Window*> (self)->width = newWidth;
        static_cast<Lv2Window*> (self)->height = newHeight;
        return 0;
    } };

    void* library = nullptr;
    const LV2UI_Descriptor* descriptor = nullptr;
    LV2UI_Handle ui = nullptr;
    const LV2UI_Idle_Interface* idle = nullptr;
};
