#pragma once

#include "EditorWindow.h"
#include "PluginExpectations.h"

#include <gtest/gtest.h>

#include <cstdlib>

inline COLORREF colourOf (unsigned rgb)
{
    return RGB (rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff);
}

// What a host's window shows once a Strevik editor is attached to it at a
// scale: the editor at its size, drawn with the compiled-in faceplate's
// colours at that scale, and the window's own background beside it.
template <typename Pixels>
void expectTheFaceplateShown (const EditorWindow& window, float scale, const Pixels& faceplatePixels)
{
    const auto width = (int) (expected::editorWidth * scale), height = (int) (expected::editorHeight * scale);
    RECT editorArea {};
    ASSERT_NE (window.editor(), nullptr);
    GetClientRect (window.editor(), &editorArea);
    EXPECT_EQ (editorArea.right, width);
    EXPECT_EQ (editorArea.bottom, height);

    for (auto [x, y, rgb] : faceplatePixels)
        EXPECT_EQ (window.pixelAt (x, y), colourOf (rgb)) << x << ", " << y;

    EXPECT_EQ (window.pixelAt (width + 20, 20), EditorWindow::background);
}

inline void expectTheFaceplateShown (const EditorWindow& window)
{
    expectTheFaceplateShown (window, 1.0f, expected::faceplatePixels);
}

// After the editor's first paint, each switch shows its default, and the
// other image once the host sets it the other way (setSwitch (index, on)):
// the editor's later paints reach the window too.
template <typename SetSwitch>
void expectTheSwitchesToFollowTheHost (EditorWindow& window, SetSwitch&& setSwitch)
{
    for (auto [index, x, y, offRgb, onRgb] : expected::switchCentres)
    {
        const auto on = parameterTable[(size_t) index].defaultValue == 1.0f;
        EXPECT_EQ (window.pixelAt (x, y), colourOf (on ? onRgb : offRgb)) << parameterTable[(size_t) index].name;

        setSwitch (index, ! on);
        const auto flipped = colourOf (on ? offRgb : onRgb);
        EXPECT_EQ (window.pumpMessagesUntilShown (x, y, flipped, 1000), flipped) << parameterTable[(size_t) index].name;
    }
}

// The editor tests run twice: with the system's dxgi.dll, and with a stub
// that makes no DXGI factory, where CTest sets STREVIK_WITHOUT_DXGI. The
// dxgi.dll that Strevik.dll imports must be the one the run asks for, so that
// neither run passes in the other's set-up.
inline void expectTheDxgiThisRunAsksFor()
{
    const auto dxgi = GetModuleHandleW (L"dxgi.dll");
    ASSERT_NE (dxgi, nullptr);
    EXPECT_EQ (GetProcAddress (dxgi, "StrevikDxgiStub") != nullptr, std::getenv ("STREVIK_WITHOUT_DXGI") != nullptr);
}
