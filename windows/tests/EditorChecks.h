#pragma once

#include "EditorWindow.h"
#include "PluginExpectations.h"

#include <gtest/gtest.h>

// What a host's window shows once a Strevik editor is attached to it: the
// editor at its fixed size, drawn with the compiled-in faceplate's colours,
// and the window's own background beside it.
inline void expectTheFaceplateShown (const EditorWindow& window)
{
    RECT editorArea {};
    ASSERT_NE (window.editor(), nullptr);
    GetClientRect (window.editor(), &editorArea);
    EXPECT_EQ (editorArea.right, expected::editorWidth);
    EXPECT_EQ (editorArea.bottom, expected::editorHeight);

    for (auto [x, y, rgb] : expected::faceplatePixels)
        EXPECT_EQ (window.pixelAt (x, y), RGB (rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff)) << x << ", " << y;

    EXPECT_EQ (window.pixelAt (expected::editorWidth + 20, 20), EditorWindow::background);
}
