#include "PreviewTest.h"
#include "editor/PanelLayout.h"

namespace
{
void writePlainPng (int width, int height, juce::Colour colour, const juce::File& file)
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
    juce::Image image (juce::Image::RGB, width, height, false);
    image.clear (image.getBounds(), colour);
    juce::FileOutputStream stream (file);
    ASSERT_TRUE (stream.openedOk());
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
}

// The panel's pixels that a control or the version text covers.
bool coveredByAControl (juce::Point<int> panelPixel)
{
    const juce::Rectangle<int> covered[] { PanelLayout::preGainKnob, PanelLayout::ceilingKnob, PanelLayout::postGainKnob,
                                           PanelLayout::clipLed, PanelLayout::agcSwitch, PanelLayout::cutSwitch,
                                           PanelLayout::versionText.expanded (1) };

    return std::any_of (std::begin (covered), std::end (covered), [panelPixel] (auto& r) { return r.contains (panelPixel); });
}
}

// At twice the scale, wherever no control covers it, the picture is the
// compiled-in 2x faceplate itself: not the 1x one stretched.
TEST_F (PreviewTest, AtScale2TheBareFaceplateIsTheCompiledIn2xImagePixelForPixel)
{
    const auto picture = preview ("scale-2", { "--scale", "2" });
    ASSERT_EQ (picture.getBounds(), juce::Rectangle<int> (300, 1050));

    const auto faceplate = SkinImageSources ({}).forScale (2.0f).faceplate;
    ASSERT_EQ (faceplate.pixelRatio, 2);
    ASSERT_EQ (faceplate.image.getBounds(), picture.getBounds());

    int compared = 0, differing = 0;

    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (! coveredByAControl ({ x / 2, y / 2 }))
            {
                ++compared;
                differing += picture.getPixelAt (x, y) != faceplate.image.getPixelAt (x, y) ? 1 : 0;
            }

    EXPECT_GT (compared, 300 * 1050 / 2);
    EXPECT_EQ (differing, 0);
}

TEST_F (PreviewTest, EveryScaleGivesItsPictureSize)
{
    const std::pair<const char*, juce::Rectangle<int>> cases[] {
        { "1", { 150, 525 } }, { "1.25", { 188, 656 } }, { "1.5", { 225, 788 } }, { "3", { 450, 1575 } } };

    for (const auto& [scale, bounds] : cases)
        EXPECT_EQ (preview (juce::String ("scale-") + scale, { "--scale", scale }).getBounds(), bounds) << scale;
}

// A skin of 1x files shows its design at every scale, enlarged where it must
// be; a file for the scale's pixel ratio wins where there is one.
TEST_F (PreviewTest, SkinFilesServeTheScalesTheirPixelRatiosSuit)
{
    const juce::Colour oneX (0xff2a6f97), twoX (0xff97552a);
    const auto skin = folder.getChildFile ("skin");
    writePlainPng (150, 525, oneX, skin.getChildFile ("faceplate.png"));

    const auto onlyOneX = preview ("only-1x-at-2", { "--skin", skin.getFullPathName(), "--scale", "2" });
    ASSERT_EQ (onlyOneX.getBounds(), juce::Rectangle<int> (300, 1050));
    EXPECT_EQ (onlyOneX.getPixelAt (0, 0), oneX);
    EXPECT_EQ (onlyOneX.getPixelAt (290, 1040), oneX);

    writePlainPng (300, 1050, twoX, skin.getChildFile ("faceplate@2x.png"));

    for (const auto& [scale, colour] : { std::pair { "1", oneX }, std::pair { "1.5", twoX }, std::pair { "2", twoX },
                                         std::pair { "3", twoX } })
        EXPECT_EQ (preview (juce::String ("skin-at-") + scale, { "--skin", skin.getFullPathName(), "--scale", scale })
                       .getPixelAt (2, 2), colour) << scale;
}
