#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>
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

    // The window lies at the screen's top-left corner, so its points are the
    // screen's too.
    void movePointer (int x, int y);

    // A click of the right button at a point.
    void rightClick (int x, int y, const EventRunner& runEvents);

    // A click of the left button at a point, after the pointer has rested
    // there for a moment.
    void clickAt (int x, int y, const EventRunner& runEvents);

    // The top-level windows of other clients that are showing, such as a
    // plug-in's menus.
    struct ScreenArea
    {
        int x, y, width, height;
    };

    std::vector<ScreenArea> otherWindowsShown() const;

    // The window's size as the display has it now.
    std::pair<int, int> size() const;

    // What the display shows of the window's top-left area, its children
    // included: 0xRRGGBB a pixel, row by row; nothing when the window is smaller.
    std::vector<std::uint32_t> pixels (int width, int height) const;

private:
    void click (unsigned button, int x, int y, std::chrono::milliseconds rest, const EventRunner& runEvents);

    _XDisplay* display = nullptr;
    unsigned long window = 0;
};
