#include "editor/PixelRatios.h"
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
    const char* fileName;
    int width, height, frames; // at pixel ratio 1
    char colourType;
};

const EmbeddedImage embeddedImages[] {
    { "faceplate.png",      150, 525,   1,   pngRgb },
    { "knob.png",           70,  16870, 241, pngRgba },
    { "switch_agc_on.png",  41,  41,    1,   pngRgba },
    { "switch_agc_off.png", 41,  41,    1,   pngRgba },
    { "switch_cut_on.png",  41,  41,    1,   pngRgba },
    { "switch_cut_off.png", 41,  41,    1,   pngRgba },
    { "clipping_led.png",   25,  6025,  241, pngRgba },
};

struct EmbeddedData
{
    const char* data = nullptr;
    int size = 0;
};

EmbeddedData embeddedData (const juce::String& fileName)
{
    for (int i = 0; i < StrevikImageData::namedResourceListSize; ++i)
        if (fileName == StrevikImageData::originalFilenames[i])
        {
            EmbeddedData found;
            found.data = StrevikImageData::getNamedResource (StrevikImageData::namedResourceList[i], found.size);
            return found;
        }

    return {};
}

void PrintTo (const EmbeddedImage& image, std::ostream* os)    { *os << image.fileName; }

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

// Every image at every pixel ratio: the same frames, each ratio times as
// many pixels along each side.
TEST_P (CompiledInSkin, DecodesToItsSizeFormatAndFramesAtEveryPixelRatio)
{
    const auto& embedded = GetParam();

    for (const auto pixelRatio : PixelRatios::all)
    {
        SCOPED_TRACE (pixelRatio);
        const auto data = embeddedData (PixelRatios::fileName (embedded.fileName, pixelRatio));
        ASSERT_GT (data.size, pngColourTypeOffset);
        EXPECT_EQ (data.data[pngColourTypeOffset], embedded.colourType);

        const auto image = juce::ImageCache::getFromMemory (data.data, data.size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), embedded.width * pixelRatio);
        EXPECT_EQ (image.getHeight(), embedded.height * pixelRatio);
        EXPECT_EQ (image.hasAlphaChannel(), embedded.colourType == pngRgba);
        EXPECT_EQ (image.getHeight() % embedded.frames, 0);
    }
}

// Each pixel ratio shows the 1x design: its blocks of ratio x ratio pixels,
// averaged, come close to the 1x image's pixels. Only edges, lettering and the
// metal's grain, drawn finer, may differ.
TEST_P (CompiledInSkin, HigherPixelRatiosShowTheSameDesign)
{
    const auto& embedded = GetParam();
    const auto oneX = juce::ImageCache::getFromMemory (embeddedData (embedded.fileName).data,
                                                       embeddedData (embedded.fileName).size);

    for (const auto pixelRatio : { 2, 3 })
    {
        SCOPED_TRACE (pixelRatio);
        const auto data = embeddedData (PixelRatios::fileName (embedded.fileName, pixelRatio));
        const auto image = juce::ImageCache::getFromMemory (data.data, data.size);
        ASSERT_EQ (image.getBounds(), oneX.getBounds() * pixelRatio);

        const juce::Image::BitmapData fine (image, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData coarse (oneX, juce::Image::BitmapData::readOnly);
        double difference = 0.0;

        for (int y = 0; y < coarse.height; ++y)
            for (int x = 0; x < coarse.width; ++x)
            {
                float sum[4] {};

                for (int dy = 0; dy < pixelRatio; ++dy)
                    for (int dx = 0; dx < pixelRatio; ++dx)
                    {
                        const auto colour = fine.getPixelColour (x * pixelRatio + dx, y * pixelRatio + dy);
                        sum[0] += colour.getFloatRed() * colour.getFloatAlpha();
                        sum[1] += colour.getFloatGreen() * colour.getFloatAlpha();
                        sum[2] += colour.getFloatBlue() * colour.getFloatAlpha();
                        sum[3] += colour.getFloatAlpha();
                    }

                const auto colour = coarse.getPixelColour (x, y);
                const float expected[] { colour.getFloatRed() * colour.getFloatAlpha(),
                                         colour.getFloatGreen() * colour.getFloatAlpha(),
                                         colour.getFloatBlue() * colour.getFloatAlpha(), colour.getFloatAlpha() };

                for (int channel = 0; channel < 4; ++channel)
                    difference += std::abs (sum[channel] / (float) (pixelRatio * pixelRatio) - expected[channel]);
            }

        const auto meanDifference = difference / (4.0 * coarse.width * coarse.height);
        EXPECT_LT (meanDifference, 0.02) << "mean difference per channel, full scale 1";
    }
}

INSTANTIATE_TEST_SUITE_P (EveryImage, CompiledInSkin, ::testing::ValuesIn (embeddedImages),
                          [] (const auto& testCase)
                          {
                              return juce::File::createLegalFileName (testCase.param.fileName)
                                         .upToFirstOccurrenceOf (".", false, false).toStdString();
                          });

class CompiledInStrips : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    SkinImages skin = loadSkinImages ({});
};

TEST_F (CompiledInStrips, FramesAreSquareAndOneStripServesAllKnobs)
{
    EXPECT_EQ (frameOf (skin.preGainKnob.image, 0).getBounds(), juce::Rectangle<int> (70, 70));
    EXPECT_EQ (frameOf (skin.clipLed.image, 0).getBounds(), juce::Rectangle<int> (25, 25));
    EXPECT_TRUE (skin.preGainKnob.image == skin.ceilingKnob.image);
    EXPECT_TRUE (skin.preGainKnob.image == skin.postGainKnob.image);
}

TEST_F (CompiledInStrips, KnobPointerSweepsFromLowerLeftThroughTopToLowerRight)
{
    const auto minimum = pointerOffset (frameOf (skin.preGainKnob.image, 0));
    const auto middle = pointerOffset (frameOf (skin.preGainKnob.image, 120));
    const auto maximum = pointerOffset (frameOf (skin.preGainKnob.image, 240));

    EXPECT_LT (minimum.x, -3.0f);
    EXPECT_GT (minimum.y, 3.0f);
    EXPECT_NEAR (middle.x, 0.0f, 1.0f);
    EXPECT_LT (middle.y, -8.0f);
    EXPECT_NEAR (maximum.x, -minimum.x, 1.0f);
    EXPECT_NEAR (maximum.y, minimum.y, 1.0f);
}

TEST_F (CompiledInStrips, LampIsDarkAtRestAndRedAtFullClipping)
{
    const auto off = averageVisibleColour (frameOf (skin.clipLed.image, 0));
    const auto full = averageVisibleColour (frameOf (skin.clipLed.image, 240));

    EXPECT_LT (off.getBrightness(), 0.3f);
    EXPECT_GT (full.getFloatRed(), 0.6f);
    EXPECT_GT (full.getFloatRed(), 2.0f * full.getFloatGreen());
    EXPECT_GT (full.getFloatRed(), 2.0f * full.getFloatBlue());
}

TEST_F (CompiledInStrips, LampTurnsFromGreenThroughYellow)
{
    const auto low = averageVisibleColour (frameOf (skin.clipLed.image, 1));
    const auto middle = averageVisibleColour (frameOf (skin.clipLed.image, 120));

    EXPECT_GT (low.getFloatGreen(), 1.5f * low.getFloatRed());
    EXPECT_NEAR (middle.getFloatRed(), middle.getFloatGreen(), 0.15f);
    EXPECT_GT (middle.getFloatGreen(), 1.5f * middle.getFloatBlue());
}
