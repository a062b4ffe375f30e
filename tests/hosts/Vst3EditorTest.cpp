#include "Vst3Host.h"

#include <pluginterfaces/gui/iplugview.h>

#include <gtest/gtest.h>

using namespace Steinberg;

TEST (Vst3Editor, ViewHasTheEditorsFixedSize)
{
    Vst3Instance plugin;
    const auto view = owned (plugin.controller().createView (Vst::ViewType::kEditor));
    ASSERT_TRUE (view);

    ViewRect size;
    ASSERT_EQ (view->getSize (&size), kResultTrue);
    EXPECT_EQ (size.getWidth(), 150);
    EXPECT_EQ (size.getHeight(), 525);
}
