#include "ScreenPicture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Steinberg;

namespace
{
struct ScaleCase
{
    const char* name;
    float scale;
    int width, height;  // of the view
    int pixelRatio;     // of the images it draws from
};

const ScaleCase scaleCases[] {
    { "One", 1.0f, 150, 525, 1 },
    { "OneAndAHalf", 1.5f, 225, 788, 2 },
    { "Two", 2.0f, 300, 1050, 2 },
    { "Three", 3.0f, 450, 1575, 3 },
};

void PrintTo (const ScaleCase& scaleCase, std::ostream* os)    { *os << scaleCase.name; }

class Vst3ContentScale : public ::testing::TestWithParam<ScaleCase>,
                         protected HostedEditor
{
};

class Vst3WindowMoved : public ::testing::Test,
                        protected HostedEditor
{
};
}

TEST_P (Vst3ContentScale, SizesTheViewAndDrawsFromTheMatchingPixelRatio)
{
    const auto& scaleCase = GetParam();
    window.open (plugin.controller(), scaleCase.scale);

    const auto size = window.viewSize();
    EXPECT_EQ (size.getWidth(), scaleCase.width);
    EXPECT_EQ (size.getHeight(), scaleCase.height);

    EXPECT_TRUE (showsInTopRows (window, scaleCase.scale, faceplateInTopRows (scaleCase.pixelRatio, scaleCase.scale)));

    // Not the 1x images stretched, which this comparison tells apart.
    const auto [width, height] = topRows (scaleCase.scale);
    if (scaleCase.pixelRatio > 1)
    {
        EXPECT_GT (countDiffering (window.hostWindow().pixels (width, height), faceplateInTopRows (1, scaleCase.scale)),
                   width * height / 4);
    }
}

INSTANTIATE_TEST_SUITE_P (Scales, Vst3ContentScale, ::testing::ValuesIn (scaleCases),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

// An open window moved from one screen to another: the view follows each
// scale, draws sharp there, and comes back to exactly its own size.
TEST_F (Vst3WindowMoved, FollowsTheScaleOfEachScreenItComesTo)
{
    window.open (plugin.controller());

    for (const auto& scaleCase : { scaleCases[1], scaleCases[3], scaleCases[0] })
    {
        window.rescale (scaleCase.scale);
        EXPECT_EQ (window.viewSize().getWidth(), scaleCase.width) << scaleCase.name;
        EXPECT_EQ (window.viewSize().getHeight(), scaleCase.height) << scaleCase.name;
        EXPECT_TRUE (showsInTopRows (window, scaleCase.scale, faceplateInTopRows (scaleCase.pixelRatio, scaleCase.scale)))
            << scaleCase.name;
    }
}
