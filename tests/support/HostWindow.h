#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

struct _XDisplay;

// A host's top-level window on the X display, for a plug-in's editor to open
// in, with a pointer that the test moves as a user would. Like any host's
// window, it comes before the plug-ins, which learn the display's atoms when
// they start.
class HostWindow
{
public:
    HostWindow();
    ~HostWindow();

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

    // The X window ID, as hosts hand it to a plug-in's editor.
    unsigned long id() const noexcept { return window; }

    void show (int width, int height);
    void hide();

    // What the display shows in the window's top left corner, 0xRRGGBB a pixel,
    // row by row: the plug-in's editor as a user sees it.
    std::vector<std::uint32_t> picture (int width, int height) const;

    // Drags with the left button from one point of the window to another,
    // letting the plug-in run its events for a moment after each step.
    using EventRunner = std::function<void (std::chrono::milliseconds)>;
    void dragPointer (int x, int fromY, int toY, const EventRunner& runEvents);

private:
    _XDisplay* display = nullptr;
    unsigned long window = 0;
};
