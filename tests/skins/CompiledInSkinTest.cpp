#include "editor/SkinImages.h"

#include <StrevikImageData.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
constexpr int stripFrames = 241;
constexpr int pngColourTypeOffset = 25;
constexpr char pngRgb = 2, pngRgba = 6;

struct EmbeddedImage
{
    const char* name;
    const char* data;
    int size;
    int width, height, frames;
    char colourType;
};

const EmbeddedImage embeddedImages[] {
    { "faceplate",    StrevikImageData::faceplate_png,      StrevikImageData::faceplate_pngSize,      150, 525,   1,   pngRgb },
    { "knob",         StrevikImageData::knob_png,           StrevikImageData::knob_pngSize,           70,  16870, 241, pngRgba },
    { "agcOn",        StrevikImageData::switch_agc_on_png,  StrevikImageData::switch_agc_on_pngSize,  41,  41,    1,   pngRgba },
    { "agcOff",       StrevikImageData::switch_agc_off_png, StrevikImageData::switch_agc_off_pngSize, 41,  41,    1,   pngRgba },
    { "cutOn",        StrevikImageData::switch_cut_on_png,  StrevikImageData::switch_cut_on_pngSize,  41,  41,    1,   pngRgba },
    { "cutOff",       StrevikImageData::switch_cut_off_png, StrevikImageData::switch_cut_off_pngSize, 41,  41,    1,   pngRgba },
    { "clipLed",      StrevikImageData::clipping_led_png,   StrevikImageData::clipping_led_pngSize,   25,  6025,  241, pngRgba },
};

void PrintTo (const EmbeddedImage& image, std::ostream* os)    { *os << image.name; }

juce::Image frameOf (const juce::Image& strip, int frame)
{
    const auto frameHeight = strip.getHeight() / stripFrames;
    return strip.getClippedImage ({ 0, frame * frameHeight, strip.getWidth(), frameHeight });
}

// Average colour of the visible pixels, each weighted by its opacity.
juce::Colour averageVisibleColour (const juce::Image& image)
{
    double red = 0, green = 0, blue = 0, weight = 0;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
        {
            const auto colour = pixels.getPixelColour (x, y);
            const auto alpha = colour.getFloatAlpha();
            red += colour.getFloatRed() * alpha;
            green += colour.getFloatGreen() * alpha;
            blue += colour.getFloatBlue() * alpha;
            weight += alpha;
        }

    return juce::Colour::fromFloatRGBA ((float) (red / weight), (float) (green / weight), (float) (blue / weight), 1.0f);
}

// Where the knob's light pointer mark lies, relative to the frame's centre.
juce::Point<float> pointerOffset (const juce::Image& frame)
{
    juce::Point<float> sum;
    int count = 0;
    const juce::Image::BitmapData pixels (frame, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (const auto colour = pixels.getPixelColour (x, y); colour.getAlpha() == 255 && colour.getBrightness() > 0.8f)
            {
                sum += { (float) x + 0.5f, (float) y + 0.5f };
                ++count;
            }

    return count > 0 ? sum / (float) count - frame.getBounds().toFloat().getCentre() : juce::Point<float>();
}
}

class CompiledInSkin : public ::testing::TestWithParam<EmbeddedImage>
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
};

TEST_P (CompiledInSkin, DecodesToItsSizeFormatAndFrames)
{
    const auto& embedded = GetParam();
    ASSERT_GT (embedded.size, pngColourTypeOffset);
    EXPECT_EQ (embedded.data[pngColourTypeOffset], embedded.colourType);

    const auto image = juce::ImageCache::getFromMemory (embedded.data, embedded.size);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), embedded.width);
    EXPECT_EQ (image.getHeight(), embedded.height);
    EXPECT_EQ (image.hasAlphaChannel(), embedded.colourType == pngRgba);
    EXPECT_EQ (image.getHeight() % embedded.frames, 0);
}

INSTANTIATE_TEST_SUITE_P (EveryImage, CompiledInSkin, ::testing::ValuesIn (embeddedImages),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

class CompiledInStrips : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    SkinImages skin = loadSkinImages ({});
};

TEST_F (CompiledInStrips, FramesAreSquareAndOneStripServesAllKnobs)
{
    EXPECT_EQ (frameOf (skin.preGainKnob, 0).getBounds(), juce::Rectangle<int> (70, 70));
    EXPECT_EQ (frameOf (skin.clipLed, 0).getBounds(), juce::Rectangle<int> (25, 25));
    EXPECT_TRUE (skin.preGainKnob == skin.ceilingKnob);
    EXPECT_TRUE (skin.preGainKnob == skin.postGainKnob);
}

TEST_F (CompiledInStrips, KnobPointerSweepsFromLowerLeftThroughTopToLowerRight)
{
    const auto minimum = pointerOffset (frameOf (skin.preGainKnob, 0));
    const auto middle = pointerOffset (frameOf (skin.preGainKnob, 120));
    const auto maximum = pointerOffset (frameOf (skin.preGainKnob, 240));

    EXPECT_LT (minimum.x, -3.0f);
    EXPECT_GT (minimum.y, 3.0f);
    EXPECT_NEAR (middle.x, 0.0f, 1.0f);
    EXPECT_LT (middle.y, -8.0f);
    EXPECT_NEAR (maximum.x, -minimum.x, 1.0f);
    EXPECT_NEAR (maximum.y, minimum.y, 1.0f);
}

TEST_F (CompiledInStrips, LampIsDarkAtRestAndRedAtFullClipping)
{
    const auto off = averageVisibleColour (frameOf (skin.clipLed, 0));
    const auto full = averageVisibleColour (frameOf (skin.clipLed, 240));

    EXPECT_LT (off.getBrightness(), 0.3f);
    EXPECT_GT (full.getFloatRed(), 0.6f);
    EXPECT_GT (full.getFloatRed(), 2.0f * full.getFloatGreen());
    EXPECT_GT (full.getFloatRed(), 2.0f * full.getFloatBlue());
}

TEST_F (CompiledInStrips, LampTurnsFromGreenThroughYellow)
{
    const auto low = averageVisibleColour (frameOf (skin.clipLed, 1));
    const auto middle = averageVisibleColour (frameOf (skin.clipLed, 120));

    EXPECT_GT (low.getFloatGreen(), 1.5f * low.getFloatRed());
    EXPECT_NEAR (middle.getFloatRed(), middle.getFloatGreen(), 0.15f);
    EXPECT_GT (middle.getFloatGreen(), 1.5f * middle.getFloatBlue());
}
