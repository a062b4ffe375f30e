#include "EditorWindow.h"

namespace
{
// Registered once for the whole run, with a brush that lasts as long as the
// class, so that every window of the run is painted in the background colour.
const wchar_t* windowClassName()
{
    static constexpr auto name = L"StrevikTestHostWindow";
    [[maybe_unused]] static const auto registered = []
    {
        WNDCLASSW windowClass {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW (nullptr);
        windowClass.hbrBackground = CreateSolidBrush (EditorWindow::background);
        windowClass.lpszClassName = name;
        return RegisterClassW (&windowClass);
    }();

    return name;
}
}

EditorWindow::EditorWindow()
{
    window = CreateWindowExW (0, windowClassName(), L"Strevik test host", WS_OVERLAPPEDWINDOW,
                              0, 0, 400, 700, nullptr, nullptr, GetModuleHandleW (nullptr), nullptr);
    ShowWindow (window, SW_SHOW);
}

EditorWindow::~EditorWindow()
{
    DestroyWindow (window);
}

void EditorWindow::pumpMessages (int milliseconds)
{
    const auto end = GetTickCount() + (DWORD) milliseconds;

    while (GetTickCount() < end)
    {
        MSG message;
        while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage (&message);
            DispatchMessageW (&message);
        }
        Sleep (5);
    }
}

COLORREF EditorWindow::pumpMessagesUntilShown (int x, int y, COLORREF colour, int milliseconds)
{
    const auto end = GetTickCount() + (DWORD) milliseconds;

    while (pixelAt (x, y) != colour && GetTickCount() < end)
        pumpMessages (10);

    return pixelAt (x, y);
}

COLORREF EditorWindow::pixelAt (int x, int y) const
{
    auto* dc = GetDC (window);
    const auto colour = GetPixel (dc, x, y);
    ReleaseDC (window, dc);
    return colour;
}
