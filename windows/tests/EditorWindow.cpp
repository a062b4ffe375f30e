#include "EditorWindow.h"

EditorWindow::EditorWindow()
{
    brush = CreateSolidBrush (background);

    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW (nullptr);
    windowClass.hbrBackground = brush;
    windowClass.lpszClassName = L"StrevikTestHostWindow";
    RegisterClassW (&windowClass);

    window = CreateWindowExW (0, windowClass.lpszClassName, L"Strevik test host", WS_OVERLAPPEDWINDOW,
                              0, 0, 400, 700, nullptr, nullptr, windowClass.hInstance, nullptr);
    ShowWindow (window, SW_SHOW);
}

EditorWindow::~EditorWindow()
{
    DestroyWindow (window);
    DeleteObject (brush);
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

COLORREF EditorWindow::pixelAt (int x, int y) const
{
    auto* dc = GetDC (window);
    const auto colour = GetPixel (dc, x, y);
    ReleaseDC (window, dc);
    return colour;
}
