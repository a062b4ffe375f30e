/*
 * Renders a slider to an image and checks the ring painted for its value, pixel by pixel. The
 * parameterised cases read one pixel left of the top, one right of it and one at the bottom, which
 * shows where the value arc starts and how far it reaches. The geometry tests measure partly
 * covered pixels along one row and check that the lamp style paints nothing.
 */
#include "KnobTestSupport.h"

using namespace knobtest;

namespace
{
const juce::Colour none { 0x00000000 };

struct RingCase
{
    const char* name;
    double minimum, maximum, value;
    bool enabled;
    juce::Colour left, right;
};

std::ostream& operator<< (std::ostream& os, const RingCase& c) { return os << c.name; }

class ValueRing : public ::testing::TestWithParam<RingCase>, protected KnobUnderTest {};

// With no filmstrip only the ring is drawn, so its colours can be read on a
// transparent background.
TEST_P (ValueRing, ShowsTheValueFromItsAnchorEnd)
{
    const auto& c = GetParam();
    configureAsKnob (slider, c.minimum, c.maximum);
    slider.setValue (c.value, juce::dontSendNotification);
    slider.setEnabled (c.enabled);

    const auto image = render (slider);

    EXPECT_TRUE (coloursMatch (pixelOnRing (image, leftOfTop, midRing), c.left));
    EXPECT_TRUE (coloursMatch (pixelOnRing (image, rightOfTop, midRing), c.right));
    // The ring stays open at the bottom, so this pixel is transparent even at full value.
    EXPECT_TRUE (coloursMatch (pixelOnRing (image, bottom, midRing), none));
}

// With a range of -24 to 24 the arc grows from the left, so 0 colours the left pixel only. With a
// maximum of 0 it grows from the right end instead: -12 colours the right pixel, and -24 both.
INSTANTIATE_TEST_SUITE_P (Knobs, ValueRing, ::testing::Values (
    RingCase { "GainAtZero", -24.0, 24.0, 0.0, true, valueColour, trackColour },
    RingCase { "GainAtMinimumHasEmptyValueArc", -24.0, 24.0, -24.0, true, trackColour, trackColour },
    RingCase { "GainAtMaximum", -24.0, 24.0, 24.0, true, valueColour, valueColour },
    RingCase { "CeilingHalfwayIsAnchoredAtTheEnd", -24.0, 0.0, -12.0, true, trackColour, valueColour },
    RingCase { "CeilingAtZeroHasEmptyValueArc", -24.0, 0.0, 0.0, true, trackColour, trackColour },
    RingCase { "CeilingAtMinimum", -24.0, 0.0, -24.0, true, valueColour, valueColour },
    RingCase { "DisabledGainShowsNoValue", -24.0, 24.0, 0.0, false, trackColour, trackColour },
    RingCase { "DisabledCeilingShowsNoValue", -24.0, 0.0, -24.0, false, trackColour, trackColour }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

class RingGeometry : public ::testing::Test, protected KnobUnderTest {};

TEST_F (RingGeometry, SpansTheIntegerRadiusAroundTheKnobAreaCentre)
{
    configureAsKnob (slider, -24.0, 24.0);
    // At the maximum the value colour covers both sides, so 9 o'clock is sure to show it.
    slider.setValue (24.0, juce::dontSendNotification);

    const auto image = render (slider);

    // Dividing by the colour's own alpha turns the pixel's alpha into the share of the pixel
    // covered.
    const auto coverage = [&image] (int x) { return image.getPixelAt (x, 50).getFloatAlpha() / valueColour.getFloatAlpha(); };

    // Along row 50, at 9 o'clock: the outer edge at x = 1.5 covers half of
    // pixel 1, the inner edge at x = 16.55 covers 55 per cent of pixel 16.
    EXPECT_EQ (coverage (0), 0.0f);
    EXPECT_NEAR (coverage (1), 0.5f, 0.1f);
    EXPECT_TRUE (coloursMatch (image.getPixelAt (2, 50), valueColour));
    EXPECT_TRUE (coloursMatch (image.getPixelAt (15, 50), valueColour));
    EXPECT_NEAR (coverage (16), 0.55f, 0.1f);
    EXPECT_EQ (coverage (17), 0.0f);
    EXPECT_EQ (image.getPixelAt (44, 50).getAlpha(), 0);
}

TEST_F (RingGeometry, LampDrawsNoRing)
{
    configureAsLamp (slider);
    slider.setValue (0.5, juce::dontSendNotification);

    const auto image = render (slider);

    for (int y = 0; y < lampSize; ++y)
        for (int x = 0; x < lampSize; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << "at " << x << ", " << y;
}
} // namespace
