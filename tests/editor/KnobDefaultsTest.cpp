/*
 * Pins the state of a default-constructed slider and the sharing of its film strip.
 */
#include "editor/wxmSlider.h"

#include <gtest/gtest.h>

TEST (KnobDefaults, FreshKnobIsDrawableWithOneFrameAndAValueArc)
{
    const wxmSlider knob;

    EXPECT_EQ (knob.defaultValue, 0.0f);
    EXPECT_EQ (knob.numFrames, 1);
    EXPECT_TRUE (knob.showValueArc);
    EXPECT_FALSE (knob.filmstrip.isValid());
    EXPECT_FALSE (knob.getFilmstrip().isValid());
    EXPECT_EQ (knob.filmstripPixelRatio, 1);
}

TEST (KnobDefaults, FilmstripIsHandedOutAsASharedHandle)
{
    wxmSlider knob;
    knob.filmstrip = juce::Image (juce::Image::ARGB, 4, 8, true);

    // Comparing juce::Image objects compares their pixel data handles, so a deep copy would fail.
    EXPECT_EQ (knob.getFilmstrip(), knob.filmstrip);
}
