/*
 * Drives the processor's parameters by index and checks names, displayed text, stored floats and
 * the uiNeedsUpdate flag. Processors are built inside the tests, and inside the loops where a loop
 * changes one, so no value carries over from one case to the next. Bit patterns are compared where
 * == would be too weak: a NaN is unequal to itself, while -0 and 0 compare equal.
 */
#include "support/ParameterValues.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
constexpr auto infinity = std::numeric_limits<float>::infinity();

TEST (Parameters, AreFiveWithTheirNames)
{
    StrevikAudioProcessor processor;
    ASSERT_EQ (processor.getNumParameters(), 5);

    // The position in this array is the parameter index, so reordering parameters in the processor
    // fails here.
    const char* const names[] = { "Cut (Bypass)", "Pre Gain", "Ceiling", "Post Gain", "Auto Gain Compensation" };

    for (int index = 0; index < 5; ++index)
        EXPECT_EQ (processor.getParameterName (index), names[index]) << "index " << index;
}

TEST (Parameters, AnIndexOutsideTheTableAnswersNothingAndChangesNothing)
{
    // -1 and 5 sit directly on either side of the valid range 0 to 4; the others lie further out.
    for (const int index : { -1, 5, 7, 1000 })
    {
        StrevikAudioProcessor processor;
        // A new processor starts with the flag raised, so it must be lowered first or the last
        // check could not tell who set it.
        processor.uiNeedsUpdate = false;
        processor.setParameter (index, 3.0f);

        EXPECT_EQ (processor.getParameterName (index), "") << "index " << index;
        EXPECT_EQ (processor.getParameterText (index), "") << "index " << index;
        EXPECT_EQ (processor.getParameter (index), 0.0f) << "index " << index;
        EXPECT_EQ (ParameterValues::of (processor), defaultValues) << "index " << index;
        EXPECT_FALSE (processor.uiNeedsUpdate) << "index " << index;
    }
}

TEST (Parameters, StartAtTheirDefaults)
{
    StrevikAudioProcessor processor;
    EXPECT_EQ (ParameterValues::of (processor), defaultValues);
    // The default is the double -0.01 rounded to float, and the stored value must match that
    // rounding to the last bit.
    EXPECT_EQ (bitsOf (processor.getParameter (postGainParam)), bitsOf ((float) -0.01));
    EXPECT_TRUE (processor.uiNeedsUpdate);
    EXPECT_EQ (bitsOf (processor.clipAmount), bitsOf (0.0f));
    EXPECT_EQ (processor.getParameterText (cutParam), "0");
    EXPECT_EQ (processor.getParameterText (preGainParam), "0");
    EXPECT_EQ (processor.getParameterText (ceilingParam), "0");
    EXPECT_EQ (processor.getParameterText (postGainParam), "-0.01");
    EXPECT_EQ (processor.getParameterText (autoGainParam), "1");
}

struct ValueTextCase
{
    float value;
    const char* text;
};

class ValueText : public testing::TestWithParam<ValueTextCase> {};

TEST_P (ValueText, IsTheFloatWithAtMostSixSignificantDigits)
{
    // The same text is expected at each index, so formatting does not depend on which parameter
    // holds the value: even the bypass switch shows 2.5.
    for (int index = 0; index < totalNumParams; ++index)
    {
        StrevikAudioProcessor processor;
        processor.setParameter (index, GetParam().value);
        EXPECT_EQ (processor.getParameterText (index), GetParam().text) << "index " << index;
    }
}

// The cases sit around the turning points of the format: 999999 still fits six digits but 1000000
// becomes 1e+06, and 0.0001 stays plain while 0.00001 becomes 1e-05. Digits beyond the sixth are
// rounded, so 0.123456789 gives 0.123457, and negative zero keeps its sign.
INSTANTIATE_TEST_SUITE_P (Parameters, ValueText, testing::Values (
    ValueTextCase { 0.0f, "0" },
    ValueTextCase { 1.0f, "1" },
    ValueTextCase { -0.01f, "-0.01" },
    ValueTextCase { 2.5f, "2.5" },
    ValueTextCase { -24.0f, "-24" },
    ValueTextCase { 23.99f, "23.99" },
    ValueTextCase { 0.1f, "0.1" },
    ValueTextCase { 1.0f / 3.0f, "0.333333" },
    ValueTextCase { -6.54321f, "-6.54321" },
    ValueTextCase { 0.123456789f, "0.123457" },
    ValueTextCase { 999999.0f, "999999" },
    ValueTextCase { 1000000.0f, "1e+06" },
    ValueTextCase { 1234567.0f, "1.23457e+06" },
    ValueTextCase { 0.0001f, "0.0001" },
    ValueTextCase { 0.00001f, "1e-05" },
    ValueTextCase { -0.000012345f, "-1.2345e-05" },
    ValueTextCase { -0.0f, "-0" },
    ValueTextCase { infinity, "inf" },
    ValueTextCase { -infinity, "-inf" },
    ValueTextCase { nan, "nan" }));

class StoredValue : public testing::TestWithParam<float> {};

TEST_P (StoredValue, IsKeptExactlyAsGivenAndSetsTheUpdateFlag)
{
    for (int index = 0; index < totalNumParams; ++index)
    {
        StrevikAudioProcessor processor;
        processor.uiNeedsUpdate = false;
        processor.setParameter (index, GetParam());

        // Nothing is clamped or snapped on the way in: 250, NaN and the infinities come back
        // unchanged, and the sign of -0 survives.
        EXPECT_EQ (bitsOf (processor.getParameter (index)), bitsOf (GetParam())) << "index " << index;
        EXPECT_TRUE (processor.uiNeedsUpdate) << "index " << index;
    }
}

INSTANTIATE_TEST_SUITE_P (Parameters, StoredValue,
                          testing::Values (0.5f, -30.0f, 250.0f, -0.0f, 1.5f, -1.0f, 1.0e30f, nan, infinity, -infinity));

TEST (Parameters, SettingOneLeavesTheOthers)
{
    StrevikAudioProcessor processor;
    processor.setParameter (ceilingParam, -30.0f);

    auto expected = defaultValues;
    expected.ceiling = -30.0f;
    EXPECT_EQ (ParameterValues::of (processor), expected);
}

TEST (Parameters, HaveNoHostSideNormalisation)
{
    StrevikAudioProcessor processor;
    EXPECT_EQ (processor.getParameterLabel (preGainParam), "");
    EXPECT_EQ (processor.getParameterDefaultValue (preGainParam), 0.0f);
    EXPECT_TRUE (processor.isParameterAutomatable (ceilingParam));
    EXPECT_FALSE (processor.isMetaParameter (cutParam));

    // The two-argument overload belongs to the base class, and an override of the one-argument
    // form would hide it, hence the base reference. A limit of 15 characters cuts the name after
    // "Compe".
    juce::AudioProcessor& asHostsSeeIt = processor;
    EXPECT_EQ (asHostsSeeIt.getParameterName (autoGainParam, 15), "Auto Gain Compe");
}
}
