#include "Vst2Host.h"

#include <gtest/gtest.h>

TEST (Vst2Editor, ReportsItsFixedSize)
{
    Vst2Instance plugin;
    ERect* rect = nullptr;

    ASSERT_NE (plugin.dispatch (effEditGetRect, 0, 0, &rect), 0);
    ASSERT_NE (rect, nullptr);
    EXPECT_EQ (rect->top, 0);
    EXPECT_EQ (rect->left, 0);
    EXPECT_EQ (rect->bottom, 525);
    EXPECT_EQ (rect->right, 150);
}
