#pragma once

#include <windows.h>

// A top-level window for a plug-in editor to attach to, painted in a colour
// that no editor draws, so that what the editor painted can be told apart.
class EditorWindow
{
public:
    static constexpr COLORREF background = RGB (255, 0, 255);

    EditorWindow();
    ~EditorWindow();

    HWND handle() const { return window; }

    // Lets the editor handle its pending messages and paint.
    void pumpMessages (int milliseconds);

    // The colour at a point of the window's client area, as shown on screen.
    COLORREF pixelAt (int x, int y) const;

    // Lets the editor run until the point shows the colour or the time is up;
    // the colour it shows then.
    COLORREF pumpMessagesUntilShown (int x, int y, COLORREF colour, int milliseconds);

    // The first child window, which is the attached editor.
    HWND editor() const { return GetWindow (window, GW_CHILD); }

private:
    HWND window = nullptr;
};
