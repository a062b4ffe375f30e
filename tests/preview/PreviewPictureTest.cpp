#include "PreviewTest.h"
#include "editor/PanelLayout.h"

namespace
{
constexpr int stripFrames = 241;
const juce::Colour backgroundFill { 0xff555555 };

const juce::Point<int> panelCorners[] { { 0, 0 }, { 149, 0 }, { 0, 524 }, { 149, 524 } };

void writePng (const juce::Image& image, const juce::File& file)
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (file.deleteFile());
    juce::FileOutputStream stream (file);
    ASSERT_TRUE (stream.openedOk());
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
}

juce::Image plainImage (int width, int height, juce::Colour colour)
{
    juce::Image image (juce::Image::RGB, width, height, false);
    image.clear (image.getBounds(), colour);
    return image;
}

juce::Image frameOf (const juce::Image& strip, int frame)
{
    const auto frameHeight = strip.getHeight() / stripFrames;
    return strip.getClippedImage ({ 0, frame * frameHeight, strip.getWidth(), frameHeight });
}

// Whether the picture shows every fully opaque pixel of the frame unchanged
// where the frame is drawn.
testing::AssertionResult showsFrame (const juce::Image& picture, juce::Point<int> frameOrigin, const juce::Image& frame)
{
    int opaque = 0, differing = 0;

    for (int y = 0; y < frame.getHeight(); ++y)
        for (int x = 0; x < frame.getWidth(); ++x)
            if (const auto colour = frame.getPixelAt (x, y); colour.getAlpha() == 255)
            {
                ++opaque;
                differing += picture.getPixelAt (frameOrigin.x + x, frameOrigin.y + y) != colour ? 1 : 0;
            }

    if (opaque < 100)
        return testing::AssertionFailure() << "the frame has only " << opaque << " opaque pixels";

    if (differing > 0)
        return testing::AssertionFailure() << differing << " of the frame's " << opaque << " opaque pixels differ";

    return testing::AssertionSuccess();
}

enum class Control { preGainKnob, ceilingKnob, lamp };

struct FrameCase
{
    const char* name;
    std::vector<const char*> arguments;
    Control control;
    int frame;
};

void PrintTo (const FrameCase& frameCase, std::ostream* os)  { *os << frameCase.name; }

// Frames are counted from 0 at the bottom of a control's range to 240 at its top.
const FrameCase frameCases[] {
    { "CeilingAtItsDefaultTop", {}, Control::ceilingKnob, 240 },
    { "CeilingSetToMinus6", { "--set", "Ceiling=-6" }, Control::ceilingKnob, 180 },
    { "PreGainSetInAnyLetterCase", { "--set", "pre gain=12" }, Control::preGainKnob, 180 },
    { "LampDarkByDefault", {}, Control::lamp, 0 },
    { "LampLitByClip03", { "--clip", "0.3" }, Control::lamp, 72 },
    { "LampAtItsLastFrameBeyondFullScale", { "--clip", "2" }, Control::lamp, 240 },
};

class PreviewFrames : public PreviewTest, public testing::WithParamInterface<FrameCase>
{
};
}

TEST_P (PreviewFrames, ShowTheFrameForTheValue)
{
    const auto& frameCase = GetParam();
    const auto picture = preview (frameCase.name, juce::StringArray (frameCase.arguments.data(), (int) frameCase.arguments.size()));
    const auto compiledIn = loadSkinImages ({});

    const auto [strip, origin] = [&]
    {
        switch (frameCase.control)
        {
            case Control::preGainKnob: return std::pair { compiledIn.preGainKnob.image, PanelLayout::knobFrame (PanelLayout::preGainKnob).getPosition() };
            case Control::ceilingKnob: return std::pair { compiledIn.ceilingKnob.image, PanelLayout::knobFrame (PanelLayout::ceilingKnob).getPosition() };
            case Control::lamp:        break;
        }

        return std::pair { compiledIn.clipLed.image, PanelLayout::clipLed.getPosition() };
    }();

    EXPECT_TRUE (showsFrame (picture, origin, frameOf (strip, frameCase.frame)));
}

INSTANTIATE_TEST_SUITE_P (Cases, PreviewFrames, testing::ValuesIn (frameCases),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST_F (PreviewTest, PlainFaceplateShowsItsColourAtThePanelsCorners)
{
    const juce::Colour plain (0xff2a6f97);
    const auto skin = folder.getChildFile ("skin");
    writePng (plainImage (150, 525, plain), skin.getChildFile ("faceplate.png"));
    writePng (plainImage (150, 525, plain), usersSkinFolder().getChildFile ("faceplate.png"));

    const auto fromSkinOption = preview ("plain-faceplate", { "--skin", skin.getFullPathName() });
    const auto fromUsersFolder = preview ("users-plain-faceplate", {});

    for (const auto& picture : { fromSkinOption, fromUsersFolder })
    {
        ASSERT_EQ (picture.getBounds(), juce::Rectangle<int> (150, 525));

        for (auto corner : panelCorners)
            EXPECT_EQ (picture.getPixelAt (corner.x, corner.y), plain) << corner.toString();
    }
}

TEST_F (PreviewTest, UndecodableFaceplateLeavesTheBackgroundFillAndIsNamed)
{
    const auto skin = folder.getChildFile ("skin");
    ASSERT_TRUE (skin.createDirectory().wasOk());
    ASSERT_TRUE (skin.getChildFile ("faceplate.png").replaceWithText ("\x89PNG and then nothing"));

    const auto output = skin.getSiblingFile ("broken.png");
    const auto run = runPreview ({ "--skin", skin.getFullPathName(), output.getFullPathName() });

    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains (skin.getChildFile ("faceplate.png").getFullPathName() + " is no image")) << run.output;

    const auto picture = juce::ImageFileFormat::loadFrom (output);
    saveForInspection (picture, "preview-broken-faceplate");

    for (auto corner : panelCorners)
        EXPECT_EQ (picture.getPixelAt (corner.x, corner.y), backgroundFill) << corner.toString();
}

TEST_F (PreviewTest, ExportedSkinDrawsExactlyAsNoSkinAndForceRestoresIt)
{
    const auto skin = folder.getChildFile ("exported");
    const auto noSkin = preview ("no-skin", {});

    ASSERT_EQ (runPreview ({ "--export-skin", skin.getFullPathName() }).exitCode, 0);

    juce::StringArray exported;
    for (const auto& file : skin.findChildFiles (juce::File::findFilesAndDirectories, false))
        exported.add (file.getFileName());
    exported.sort (false);
    EXPECT_EQ (exported.joinIntoString (" "),
               "clipping_led.png clipping_led@2x.png clipping_led@3x.png faceplate.png faceplate@2x.png faceplate@3x.png "
               "knob.png knob@2x.png knob@3x.png switch_agc_off.png switch_agc_off@2x.png switch_agc_off@3x.png "
               "switch_agc_on.png switch_agc_on@2x.png switch_agc_on@3x.png switch_cut_off.png switch_cut_off@2x.png "
               "switch_cut_off@3x.png switch_cut_on.png switch_cut_on@2x.png switch_cut_on@3x.png");

    EXPECT_EQ (countDifferingPixels (preview ("exported-skin", { "--skin", skin.getFullPathName() }), noSkin), 0);

    writePng (plainImage (150, 525, juce::Colours::white), skin.getChildFile ("faceplate.png"));
    EXPECT_GT (countDifferingPixels (preview ("edited-skin", { "--skin", skin.getFullPathName() }), noSkin), 0);

    ASSERT_EQ (runPreview ({ "--export-skin", skin.getFullPathName(), "--force" }).exitCode, 0);
    EXPECT_EQ (countDifferingPixels (preview ("restored-skin", { "--skin", skin.getFullPathName() }), noSkin), 0);
}

// While oversampling is on, the panel shows its factor in the bottom left
// corner, and nowhere else does the picture change.
TEST_F (PreviewTest, OversamplingFactorShowsBottomLeft)
{
    const auto off = preview ("oversampling-off", {});
    const auto four = preview ("oversampling-4x", { "--set", "Oversampling=4" });
    const auto sixteen = preview ("oversampling-16x", { "--set", "Oversampling=16" });
    const auto textArea = PanelLayout::oversamplingText.expanded (1);

    for (const auto& picture : { four, sixteen })
    {
        EXPECT_GT (countDifferingPixels (picture.getClippedImage (textArea), off.getClippedImage (textArea)), 0);

        for (const auto& outside : { juce::Rectangle<int> (0, 0, 150, textArea.getY()),
                                     juce::Rectangle<int> (textArea.getRight(), textArea.getY(), 150 - textArea.getRight(), 525 - textArea.getY()) })
            EXPECT_EQ (countDifferingPixels (picture.getClippedImage (outside), off.getClippedImage (outside)), 0);
    }

    EXPECT_GT (countDifferingPixels (four.getClippedImage (textArea), sixteen.getClippedImage (textArea)), 0);
}
