#include "processor/state/StrictUtf8.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string replacement = "\xef\xbf\xbd";

struct DecodingCase
{
    const char* name;
    std::string bytes;
    std::string expected;
};

class StrictUtf8Decoding : public testing::TestWithParam<DecodingCase> {};

TEST_P (StrictUtf8Decoding, GivesWellFormedText)
{
    const auto& bytes = GetParam().bytes;
    const auto decoded = decodeUtf8Strictly (bytes.data(), bytes.size());

    EXPECT_EQ (decoded.toStdString(), GetParam().expected);
    EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (decoded.toRawUTF8(), (int) decoded.getNumBytesAsUTF8()));
}

INSTANTIATE_TEST_SUITE_P (StrictUtf8, StrictUtf8Decoding, testing::Values (
    DecodingCase { "Ascii", "<Root>-6</Root>", "<Root>-6</Root>" },
    DecodingCase { "EveryLengthOfSequence", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x9b", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x9b" },
    DecodingCase { "HighestCodePoints", "\xed\x9f\xbf\xee\x80\x80\xf4\x8f\xbf\xbf", "\xed\x9f\xbf\xee\x80\x80\xf4\x8f\xbf\xbf" },
    DecodingCase { "EndsAtAZeroByte", std::string ("1\0" "2", 3), "1" },
    DecodingCase { "CutShortAtTheEnd", "1\xf0\x9f\x8e", "1" + replacement },
    DecodingCase { "CutShortBeforeAsciiIsOneReplacement", "\xe2\x82" "5", replacement + "5" },
    DecodingCase { "CutShortByAZeroByte", std::string ("\xe2\0" "5", 3), replacement },
    DecodingCase { "LeadByteAlone", "\xc3(", replacement + "(" },
    DecodingCase { "StrayContinuationBytes", "\x80\xbf", replacement + replacement },
    DecodingCase { "OverlongTwoBytes", "\xc0\xaf\xc1\xbf", replacement + replacement + replacement + replacement },
    DecodingCase { "OverlongThreeBytes", "\xe0\x80\xaf", replacement + replacement + replacement },
    DecodingCase { "OverlongFourBytes", "\xf0\x80\x80\xaf", replacement + replacement + replacement + replacement },
    DecodingCase { "Surrogate", "\xed\xa0\x80", replacement + replacement + replacement },
    DecodingCase { "BeyondUnicode", "\xf4\x90\x80\x80", replacement + replacement + replacement + replacement },
    DecodingCase { "BytesNeverInUtf8", "\xf5\xfe\xff", replacement + replacement + replacement }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });
}
