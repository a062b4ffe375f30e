/*
 * Renders sliders into images and checks which frame of a film strip appears, and where. The frame
 * tests configure a slider, give it a strip whose frames carry their index as colour, set a value
 * and render; expectFrameFills then reads the index back from the pixels and expectNothingAt
 * checks the pixels just outside. The other tests draw a turning knob face to compare its angle
 * with the ring, or compare a plain slider with the base look-and-feel.
 */
#include "KnobTestSupport.h"
#include "support/Inspection.h"

#include <cstdlib>

using namespace knobtest;

namespace
{
// expectedFrame is the value's linear position in its range times 240, the index of the last of
// 241 frames, with the fraction dropped.
struct FrameCase
{
    // Becomes the suffix of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* name;
    double minimum, maximum, value;
    int expectedFrame;
};

std::ostream& operator<< (std::ostream& os, const FrameCase& c) { return os << c.name; }

constexpr int knobFrameSize = 70;

// The 70 x 70 knob frame centred in the 89 x 100 knob area.
const juce::Rectangle<int> knobFrameArea (9, 15, knobFrameSize, knobFrameSize);

// Samples the four corners and the centre. A frame that is too large would still pass, which is
// why expectNothingAt goes with it.
void expectFrameFills (const juce::Image& image, juce::Rectangle<int> area, int frame)
{
    // Right and bottom edges are exclusive in a juce::Rectangle: for (9, 15, 70, 70) the last
    // pixel inside is (78, 84), not (79, 85).
    for (auto corner : { area.getTopLeft(), area.getTopRight() - juce::Point<int> (1, 0),
                         area.getBottomLeft() - juce::Point<int> (0, 1), area.getBottomRight() - juce::Point<int> (1, 1),
                         area.getCentre() })
        EXPECT_EQ (image.getPixelAt (corner.x, corner.y), frameColour (frame)) << "at " << corner.toString();
}

void expectNothingAt (const juce::Image& image, std::initializer_list<juce::Point<int>> points)
{
    for (auto p : points)
        EXPECT_EQ (image.getPixelAt (p.x, p.y).getAlpha(), 0) << "at " << p.toString();
}

class KnobFrame : public ::testing::TestWithParam<FrameCase>, protected KnobUnderTest {};

TEST_P (KnobFrame, FollowsTheValueAndSitsCentredInTheKnobArea)
{
    const auto& c = GetParam();
    // The range has to be set before the value, since setValue clamps to the range in force.
    configureAsKnob (slider, c.minimum, c.maximum);
    slider.filmstrip = makeIndexedStrip (knobFrameSize, knobFrameSize, filmstripFrames);
    slider.setValue (c.value, juce::dontSendNotification);

    const auto image = render (slider);

    expectFrameFills (image, knobFrameArea, c.expectedFrame);
    // Direct neighbours of the frame's first and last pixels. They lie at least 48 pixels from the
    // ring centre, beyond its outer radius of 43, so the ring cannot colour them.
    expectNothingAt (image, { { 8, 15 }, { 9, 14 }, { 79, 84 }, { 78, 85 } });
}

// With a span of 48, 12 gives 36 / 48 * 240 = 180, and -0.01 gives 119.95, which must truncate to
// 119 and not round to 120. In the last row the slider cuts 30 down to its maximum of 0.
INSTANTIATE_TEST_SUITE_P (Knobs, KnobFrame, ::testing::Values (
    FrameCase { "GainAtMinimum", -24.0, 24.0, -24.0, 0 },
    FrameCase { "GainAtZero", -24.0, 24.0, 0.0, 120 },
    FrameCase { "GainAtTwelve", -24.0, 24.0, 12.0, 180 },
    FrameCase { "GainAtMaximum", -24.0, 24.0, 24.0, 240 },
    FrameCase { "PostGainDefault", -24.0, 24.0, -0.01, 119 },
    FrameCase { "CeilingAtMinimum", -24.0, 0.0, -24.0, 0 },
    FrameCase { "CeilingHalfway", -24.0, 0.0, -12.0, 120 },
    FrameCase { "CeilingAtZero", -24.0, 0.0, 0.0, 240 },
    FrameCase { "ValueAboveRangeIsClampedBySlider", -24.0, 0.0, 30.0, 240 }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

class LampFrame : public ::testing::TestWithParam<FrameCase>, protected KnobUnderTest {};

TEST_P (LampFrame, FollowsTheSnappedClipAmountAndFillsTheLamp)
{
    const auto& c = GetParam();
    configureAsLamp (slider);
    slider.filmstrip = makeIndexedStrip (lampSize, lampSize, filmstripFrames);
    slider.setValue (c.value, juce::dontSendNotification);

    expectFrameFills (render (slider), { 0, 0, lampSize, lampSize }, c.expectedFrame);
}

// The slider snaps to steps of 0.01 first, so 0.004 becomes 0; 0.02 gives 0.02 * 240 = 4.8 and so
// frame 4.
INSTANTIATE_TEST_SUITE_P (Lamp, LampFrame, ::testing::Values (
    FrameCase { "Dark", 0.0, 1.0, 0.0, 0 },
    FrameCase { "BelowHalfAStep", 0.0, 1.0, 0.004, 0 },
    FrameCase { "SlightClipping", 0.0, 1.0, 0.02, 4 },
    FrameCase { "HalfScale", 0.0, 1.0, 0.5, 120 },
    FrameCase { "FullScale", 0.0, 1.0, 1.0, 240 },
    FrameCase { "BeyondFullScale", 0.0, 1.0, 2.0, 240 }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

class FilmstripDrawing : public ::testing::Test, protected KnobUnderTest {};

// With a skew of 0.3 the slider's own position for 0 is 0.5 to the power 0.3, about 0.81, which
// would be frame 194. The linear proportion gives 24 / 48 * 240 = 120.
TEST_F (FilmstripDrawing, FrameIgnoresTheSkewThatShapesTheRing)
{
    configureAsKnob (slider, -24.0, 24.0);
    slider.setSkewFactor (0.3);
    slider.filmstrip = makeIndexedStrip (knobFrameSize, knobFrameSize, filmstripFrames);
    slider.setValue (0.0, juce::dontSendNotification);

    expectFrameFills (render (slider), knobFrameArea, 120);
}

TEST_F (FilmstripDrawing, StripTallerThanItsFramesShowsTruncatedFramesAndNeverItsLeftoverRows)
{
    // 7,000 rows over 241 frames: frames of 29 rows, 11 rows left over.
    configureAsKnob (slider, -24.0, 24.0);
    // The points checked beside this flat frame lie within the ring, (8, 35) about 39 pixels from
    // its centre, so the ring must not be drawn.
    slider.showValueArc = false;
    slider.filmstrip = makeIndexedStrip (70, 29, filmstripFrames, 11);
    ASSERT_EQ (slider.filmstrip.getHeight(), 7000);
    // The maximum picks the frame next to the leftover rows: it covers rows 6960 to 6988. With an
    // untruncated height of 7000 / 241 it would start near row 6971 and run into them.
    slider.setValue (24.0, juce::dontSendNotification);

    const auto image = render (slider);

    expectFrameFills (image, { 9, 35, 70, 29 }, 240);
    expectNothingAt (image, { { 8, 35 }, { 9, 34 }, { 79, 63 }, { 78, 64 } });

    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < knobWidth; ++x)
            ASSERT_NE (image.getPixelAt (x, y), leftoverColour) << "at " << x << ", " << y;
}

TEST_F (FilmstripDrawing, SingleFrameStripIsShownWholeAtAnyValue)
{
    configureAsKnob (slider, -24.0, 24.0);
    // Has to follow configureAsKnob, which sets 241. The last index is now 0, even at the maximum
    // value.
    slider.numFrames = 1;
    slider.filmstrip = makeIndexedStrip (knobFrameSize, knobFrameSize, 1);
    slider.setValue (24.0, juce::dontSendNotification);

    expectFrameFills (render (slider), knobFrameArea, 0);
}

// The sample at 1.25 pi and radius 40 is pixel (16, 78), inside both the frame and the value arc,
// which runs from 1.2 pi to 2 pi here.
TEST_F (FilmstripDrawing, FrameIsDrawnOpaqueOverTheTranslucentRing)
{
    configureAsKnob (slider, -24.0, 24.0);
    slider.filmstrip = makeIndexedStrip (knobFrameSize, knobFrameSize, filmstripFrames);
    slider.setValue (0.0, juce::dontSendNotification);

    const auto image = render (slider);

    // Where the frame's corner covers the ring, the frame's own colour shows.
    EXPECT_EQ (pixelOnRing (image, 1.25f * juce::MathConstants<float>::pi, 40.0f), frameColour (120));
}

TEST_F (FilmstripDrawing, FrameIsPlacedInSliderCoordinatesWhateverTheKnobAreaOrigin)
{
    // A text box above moves the knob area, and the ring with it, 16 pixels down.
    configureAsKnob (slider, -24.0, 24.0);
    slider.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 42, 16);
    slider.showValueArc = false;
    slider.filmstrip = makeIndexedStrip (knobFrameSize, knobFrameSize, filmstripFrames);
    slider.setValue (0.0, juce::dontSendNotification);

    // The same rectangle as with the text box below: only the knob area's size centres the frame,
    // not its origin.
    expectFrameFills (render (slider), knobFrameArea, 120);
}

// A knob face with a white pointer, turning over the default sweep.
juce::Image makeKnobFaceStrip()
{
    constexpr auto size = (float) knobFrameSize;
    juce::Image strip (juce::Image::ARGB, knobFrameSize, knobFrameSize * filmstripFrames, true);
    juce::Graphics g (strip);

    for (int i = 0; i < filmstripFrames; ++i)
    {
        const auto top = (float) (i * knobFrameSize);
        // Dividing by the frame count less one makes the last frame reach the end of the sweep.
        const auto angle = sweepStart + (sweepEnd - sweepStart) * (float) i / (float) (filmstripFrames - 1);
        const juce::Point<float> centre (size * 0.5f, top + size * 0.5f);

        g.setColour (juce::Colour (0xff303030));
        // The face has a radius of 30 and its surroundings stay transparent, so the ring shows at
        // radius 40.
        g.fillEllipse (5.0f, top + 5.0f, size - 10.0f, size - 10.0f);
        g.setColour (juce::Colours::white);
        g.drawLine ({ centre, centre.getPointOnCircumference (size * 0.4f, angle) }, 4.0f);
    }

    return strip;
}

TEST_F (FilmstripDrawing, KnobFaceTurnsWithTheValueInsideItsRing)
{
    configureAsKnob (slider, -24.0, 24.0);
    slider.filmstrip = makeKnobFaceStrip();
    slider.setValue (12.0, juce::dontSendNotification);

    const auto image = render (slider);

    // The pointer of frame 180 points at 2.4 pi, where the value arc ends.
    const auto onPointer = juce::Point<float> (44.0f, 50.0f).getPointOnCircumference (20.0f, rightOfTop);
    // The frame's centre is (9 + 35, 15 + 35) = (44, 50), half a pixel left of the ring centre.
    // Radius 20 is within the pointer's length of 28.
    EXPECT_EQ (image.getPixelAt ((int) onPointer.x, (int) onPointer.y), juce::Colours::white);
    EXPECT_TRUE (coloursMatch (pixelOnRing (image, leftOfTop, 40.0f), valueColour));
    EXPECT_TRUE (coloursMatch (pixelOnRing (image, 2.6f * pi, 40.0f), trackColour));

    saveForInspection (image, "knob");
}

TEST (FilmstripFallback, PlainSliderIsDrawnAsTheBaseLookAndFeelDrawsIt)
{
    const auto renderWith = [] (juce::LookAndFeel& lookAndFeel)
    {
        juce::Slider plain (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
        plain.setLookAndFeel (&lookAndFeel);
        plain.setRange (-24.0, 24.0, 0.01);
        plain.setValue (6.0, juce::dontSendNotification);
        plain.setBounds (0, 0, knobWidth, knobHeight);
        auto image = render (plain);
        plain.setLookAndFeel (nullptr);
        return image;
    };

    StrevikLookAndFeel strevik;
    juce::LookAndFeel_V3 base;
    const auto ours = renderWith (strevik);
    const auto theirs = renderWith (base);

    int differing = 0, drawn = 0;

    for (int y = 0; y < knobHeight; ++y)
        for (int x = 0; x < knobWidth; ++x)
        {
            differing += ours.getPixelAt (x, y) != theirs.getPixelAt (x, y) ? 1 : 0;
            drawn += theirs.getPixelAt (x, y).getAlpha() != 0 ? 1 : 0;
        }

    EXPECT_EQ (differing, 0);
    // Two blank images would match as well, so the base must have drawn something.
    EXPECT_GT (drawn, 0);
}
} // namespace

// A strip of twice the pixels, on a screen of twice the pixels: the frame
// sits where the 1x frame does, at 70 x 70 of the control's pixels, and each
// of its pixels meets one screen pixel.
TEST_F (FilmstripDrawing, AStripOfPixelRatio2SitsAsThe1xOneDoesPixelForPixelOnADoubleScreen)
{
    configureAsKnob (slider, -24.0, 24.0);
    slider.filmstrip = makeIndexedStrip (2 * knobFrameSize, 2 * knobFrameSize, filmstripFrames);
    slider.filmstripPixelRatio = 2;
    slider.setValue (12.0, juce::dontSendNotification);

    const auto image = slider.createComponentSnapshot (slider.getLocalBounds(), true, 2.0f);

    // Doubling (9, 15, 70, 70) gives (18, 30, 140, 140), whose last pixel is (157, 169). The pixel
    // ratio leaves the frame index at 180.
    expectFrameFills (image, knobFrameArea * 2, 180);
    expectNothingAt (image, { { 17, 30 }, { 18, 29 }, { 158, 169 }, { 157, 170 } });
}
