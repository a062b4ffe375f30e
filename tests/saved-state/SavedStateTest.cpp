/*
 * Checks the block in which the processor saves its parameters, and what it takes back from such a
 * block. A block is an 8-byte header of magic and length, an XML document and a closing zero byte.
 * The writing tests compare bytes and number texts, and the round trips feed one processor's block
 * to another. The reading tests start from known values, so a refused block can be told from one
 * that restores something. The hostile cases ask only that the processor survives and can still
 * save.
 */
#include "support/ParameterValues.h"
#include "support/ProcessorState.h"
#include "support/SavedStateBlock.h"
#include "support/NestedText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{
constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
constexpr auto infinity = std::numeric_limits<float>::infinity();

// Drops the 8 header bytes and the closing zero: of a 122-byte block, 113 bytes remain. The block
// must have at least 8 bytes, because substr throws when it starts past the end.
std::string documentOf (const std::string& block)
{
    return block.substr (8, block.size() - 9);
}

//==============================================================================
TEST (SavedStateWriting, DefaultsGiveTheExactBlock)
{
    StrevikAudioProcessor processor;
    const auto block = savedState (processor);

    // 8 header bytes, 113 of document and one zero byte make 122.
    ASSERT_EQ (block.size(), 122u);
    // The length 113 is 0x71, stored with its lowest byte first and without counting the closing
    // zero. The explicit count of 8 is needed because the literal contains zero bytes, at which a
    // plain C string would end.
    EXPECT_EQ (block, std::string ("VC2!\x71\0\0\0", 8) + defaultStateXml + std::string (1, '\0'));
}

TEST (SavedStateWriting, ReplacesWhatTheMemoryBlockHeld)
{
    StrevikAudioProcessor processor;
    // Starts with 500 zeroed bytes, so a writer that appended, or overwrote without shrinking,
    // would not end at 122.
    juce::MemoryBlock block (500, true);
    processor.getStateInformation (block);
    EXPECT_EQ (block.getSize(), 122u);
}

TEST (SavedStateWriting, ProgramStateIsTheSameBlock)
{
    StrevikAudioProcessor processor;
    // A value other than the default, so the second half of the test can tell a restored program
    // state from an untouched processor.
    processor.setParameter (ceilingParam, -4.5f);

    juce::MemoryBlock programState;
    processor.getCurrentProgramStateInformation (programState);
    EXPECT_EQ (std::string (static_cast<const char*> (programState.getData()), programState.getSize()), savedState (processor));

    StrevikAudioProcessor other;
    other.setCurrentProgramStateInformation (programState.getData(), (int) programState.getSize());
    EXPECT_EQ (other.getParameter (ceilingParam), -4.5f);
}

// Sets the parameters to the values and lists the text expected for each. The two orders differ:
// values starts with cut and ends with autoGain, while the texts follow the document and end with
// cut.
struct WritingCase
{
    const char* name;
    ParameterValues values;
    const char* preGain;
    const char* ceiling;
    const char* postGain;
    const char* autoGain;
    const char* cut;
};

// Lets GoogleTest print the name of a case in its messages instead of the raw bytes of the struct.
std::ostream& operator<< (std::ostream& out, const WritingCase& c) { return out << c.name; }

class SavedStateText : public testing::TestWithParam<WritingCase> {};

TEST_P (SavedStateText, HoldsEachValueAsItsText)
{
    const auto& c = GetParam();
    StrevikAudioProcessor processor;
    c.values.applyTo (processor);
    const auto block = savedState (processor);

    EXPECT_EQ (documentOf (block), std::string ("<Root><PreGain>") + c.preGain + "</PreGain><Ceiling>" + c.ceiling
                                       + "</Ceiling><PostGain>" + c.postGain + "</PostGain><AutoGain>" + c.autoGain
                                       + "</AutoGain><Cut>" + c.cut + "</Cut></Root>");
    // Builds a header for the expected length, the block's size less 8 header bytes and the
    // closing zero, and compares just those first 8 bytes.
    EXPECT_EQ (block.substr (0, 8), savedStateBlock ({}, (juce::uint32) block.size() - 9).substr (0, 8));
    EXPECT_EQ (block.back(), '\0');
}

// A switch is written as 1 for anything that doesn't equal zero. NaN therefore counts as on, and
// -0.0 as off, since it compares equal to 0. Gains get six significant digits and no clamping:
// 12.345678 becomes 12.3457, 1000000 becomes 1e+06, and NaN and the infinities are written as
// words. The lambda supplies the test names, which must be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P (SavedStateWriting, SavedStateText, testing::Values (
    WritingCase { "CutHalfIsOn", { 0.5f, 0, 0, 0, 1 }, "0", "0", "0", "1", "1" },
    WritingCase { "SwitchesNaNAreOn", { nan, 0, 0, 0, nan }, "0", "0", "0", "1", "1" },
    WritingCase { "SwitchesNegativeZeroAreOff", { -0.0f, 0, 0, 0, -0.0f }, "0", "0", "0", "0", "0" },
    WritingCase { "SwitchesAnyNonZeroAreOn", { -3.0f, 0, 0, 0, 0.25f }, "0", "0", "0", "1", "1" },
    WritingCase { "SixSignificantDigits", { 0, 0.123456789f, -23.99f, 12.345678f, 0 }, "0.123457", "-23.99", "12.3457", "0", "0" },
    WritingCase { "OutsideTheKnobs", { 0, 1000000.0f, -30.0f, 0.00001f, 1 }, "1e+06", "-30", "1e-05", "1", "0" },
    WritingCase { "NonFinite", { 0, nan, -infinity, infinity, 1 }, "nan", "-inf", "inf", "1", "0" }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST (SavedStateRoundTrip, SwitchValuesOtherThanZeroComeBackAsOne)
{
    StrevikAudioProcessor writer;
    // 0.5 and -2 are both non-zero, so both are saved as the text 1, and the original numbers are
    // lost.
    writer.setParameter (cutParam, 0.5f);
    writer.setParameter (autoGainParam, -2.0f);

    StrevikAudioProcessor reader;
    restore (reader, savedState (writer));
    EXPECT_EQ (reader.getParameter (cutParam), 1.0f);
    EXPECT_EQ (reader.getParameter (autoGainParam), 1.0f);
}

TEST (SavedStateRoundTrip, GainsComeBackRoundedToSixDigits)
{
    StrevikAudioProcessor writer;
    writer.setParameter (preGainParam, 0.123456789f);

    StrevikAudioProcessor reader;
    restore (reader, savedState (writer));
    // Compares bit patterns, so the reader must arrive at exactly the float nearest to the saved
    // text 0.123457, not merely at one close to it.
    EXPECT_EQ (bitsOf (reader.getParameter (preGainParam)), bitsOf ((float) 0.123457));
}

TEST (SavedStateRoundTrip, DefaultsComeBackExactly)
{
    StrevikAudioProcessor writer;
    StrevikAudioProcessor reader;
    // Moves the reader away from the defaults first; otherwise a restore that did nothing would
    // pass as well.
    ParameterValues { 1, 5, -5, 5, 0 }.applyTo (reader);
    restore (reader, savedState (writer));
    EXPECT_EQ (ParameterValues::of (reader), defaultValues);
}

TEST (SavedStateRoundTrip, EveryKnobValueComesBackAsTheSameFloat)
{
    // Covers -24.00 to 24.00 in steps of 0.01, which is 4801 values. They have at most four
    // significant digits, so the six that are written lose nothing: 2399 is saved as 23.99 and
    // read back as the same float.
    for (int hundredths = -2400; hundredths <= 2400; ++hundredths)
    {
        const auto value = (float) (hundredths / 100.0);
        // The quotient and the product can differ in the last bit of a double. Both ways of
        // reaching a knob value are tried, each in its own parameter.
        const auto product = (float) (hundredths * 0.01);

        StrevikAudioProcessor writer;
        ParameterValues { 0, value, product, value, 1 }.applyTo (writer);

        StrevikAudioProcessor reader;
        restore (reader, savedState (writer));
        // ASSERT stops at the first value that fails, rather than reporting thousands of them.
        ASSERT_EQ (ParameterValues::of (reader), ParameterValues::of (writer)) << hundredths << " hundredths";
    }
}

//==============================================================================
struct ReadingCase
{
    const char* name;
    std::string block;
    // The complete set, not just what the block names: parameters that the block doesn't mention
    // must keep their value from before.
    ParameterValues expected;
    // True also for documents that are accepted without changing a parameter, such as an empty
    // root; false for refused blocks.
    bool setsUpdateFlag;
};

std::ostream& operator<< (std::ostream& out, const ReadingCase& c) { return out << c.name; }

// Values a reader holds before each case, all different from the defaults
// and from what the cases restore.
const ParameterValues before { 0.5f, 3.0f, -3.0f, 2.0f, 0.25f };

// Gives before with one member replaced, for cases that restore a single parameter. The pointer to
// member picks which one.
ParameterValues beforeWith (float ParameterValues::* member, float value)
{
    auto values = before;
    values.*member = value;
    return values;
}

std::string documentWith (const std::string& children)
{
    return savedStateBlock ("<Root>" + children + "</Root>");
}

class SavedStateReading : public testing::TestWithParam<ReadingCase> {};

TEST_P (SavedStateReading, RestoresWhatItRecognises)
{
    StrevikAudioProcessor processor;
    before.applyTo (processor);
    // Cleared after the values are set, so that a true found below can only come from the restore.
    processor.uiNeedsUpdate = false;

    restore (processor, GetParam().block);

    EXPECT_EQ (ParameterValues::of (processor), GetParam().expected);
    EXPECT_EQ ((bool) processor.uiNeedsUpdate, GetParam().setsUpdateFlag);
}

// These blocks must change no parameter and leave the flag alone. Eight bytes are a header without
// a document. 0xffffffff and 0x80000000 are -1 and the lowest value when the length is read as a
// signed 32-bit number. A length of 16 ends the document right after the 0 in PreGain, before any
// closing tag. A document that declares an entity, or one with 2000 elements, is refused as a
// whole, so the PreGain it holds isn't taken either.
INSTANTIATE_TEST_SUITE_P (RefusedBlocks, SavedStateReading, testing::Values (
    ReadingCase { "Empty", "", before, false },
    ReadingCase { "EightBytes", savedStateBlock (defaultStateXml).substr (0, 8), before, false },
    ReadingCase { "WrongMagic", "VC2?" + savedStateBlock (defaultStateXml).substr (4), before, false },
    ReadingCase { "MagicInOtherByteOrder", "!2CV" + savedStateBlock (defaultStateXml).substr (4), before, false },
    ReadingCase { "LengthZero", savedStateBlock (defaultStateXml, 0), before, false },
    ReadingCase { "LengthMinusOne", savedStateBlock (defaultStateXml, 0xffffffff), before, false },
    ReadingCase { "LengthMostNegative", savedStateBlock (defaultStateXml, 0x80000000), before, false },
    ReadingCase { "NotWellFormed", savedStateBlock ("<Root><PreGain>1</PreGain>"), before, false },
    ReadingCase { "NotXml", savedStateBlock ("PreGain=1"), before, false },
    ReadingCase { "OnlyWhitespace", savedStateBlock ("   "), before, false },
    ReadingCase { "LengthCutsTheDocument", savedStateBlock (defaultStateXml, 16), before, false },
    ReadingCase { "EntityDeclaration", savedStateBlock ("<!DOCTYPE r [<!ENTITY e \"4\">]><Root><PreGain>&e;</PreGain></Root>"), before, false },
    ReadingCase { "ThousandsOfElements", documentWith (nested ("<x/>", "", 2000) + "<PreGain>1</PreGain>"), before, false }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

// The root may have any name, child names match in any letter case, and unknown children are
// skipped while the flag is still set. Text from nested elements is joined, so 1 and .5 give 1.5.
// A length of 40 ends inside Ceiling's closing tag, which is still accepted: PreGain and Ceiling
// become 0 and the rest stays. A length of 7 covers exactly the empty root, so the PreGain after
// it is never read. The last case keeps 8 + 7 = 15 bytes, which leaves out the closing zero.
INSTANTIATE_TEST_SUITE_P (Documents, SavedStateReading, testing::Values (
    ReadingCase { "Defaults", savedStateBlock (defaultStateXml), defaultValues, true },
    ReadingCase { "OtherRootName", savedStateBlock ("<Settings><PreGain>1.5</PreGain></Settings>"), beforeWith (&ParameterValues::preGain, 1.5f), true },
    ReadingCase { "NamesInAnyLetterCase", documentWith ("<pregain>-2</pregain><CEILING>-4</CEILING><postGAIN>1</postGAIN><autogain>1</autogain><cUT>0</cUT>"),
                  { 0, -2, -4, 1, 1 }, true },
    ReadingCase { "UnknownChildren", documentWith ("<Gain>5</Gain><PreGain2>1</PreGain2><Pre>1</Pre>"), before, true },
    ReadingCase { "NoChildren", savedStateBlock ("<Root/>"), before, true },
    ReadingCase { "OnlyCeiling", documentWith ("<Ceiling>-12.5</Ceiling>"), beforeWith (&ParameterValues::ceiling, -12.5f), true },
    ReadingCase { "RepeatedChildLaterWins", documentWith ("<PreGain>1</PreGain><PreGain>2</PreGain>"), beforeWith (&ParameterValues::preGain, 2.0f), true },
    ReadingCase { "TextInTheRootIgnored", savedStateBlock ("<Root>7<PreGain>1</PreGain>8</Root>"), beforeWith (&ParameterValues::preGain, 1.0f), true },
    ReadingCase { "AttributesIgnored", savedStateBlock ("<Root a=\"1\"><Cut v=\"0\">1</Cut></Root>"), beforeWith (&ParameterValues::cut, 1.0f), true },
    ReadingCase { "NestedTextJoined", documentWith ("<PreGain><b>1</b>.5</PreGain>"), beforeWith (&ParameterValues::preGain, 1.5f), true },
    ReadingCase { "XmlDeclarationAndComment", savedStateBlock ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root><!-- saved --><Ceiling>-1</Ceiling></Root>"),
                  beforeWith (&ParameterValues::ceiling, -1.0f), true },
    ReadingCase { "CharacterReference", documentWith ("<Ceiling>&#45;3</Ceiling>"), beforeWith (&ParameterValues::ceiling, -3.0f), true },
    ReadingCase { "CData", documentWith ("<Ceiling><![CDATA[-2.5]]></Ceiling>"), beforeWith (&ParameterValues::ceiling, -2.5f), true },
    ReadingCase { "LengthLargerThanTheData", savedStateBlock (defaultStateXml, 100000), defaultValues, true },
    ReadingCase { "LengthCutsAClosingTag", savedStateBlock (defaultStateXml, 40), { 0.5f, 0, 0, 2, 0.25f }, true },
    ReadingCase { "LengthShorterThanTheText", savedStateBlock ("<Root/><PreGain>5</PreGain>", 7), before, true },
    ReadingCase { "MalformedUtf8InText", documentWith ("<Ceiling>-4\xe2\x82</Ceiling><PreGain>\xc3(1</PreGain>"),
                  { 0.5f, 0, -4, 2, 0.25f }, true },
    ReadingCase { "NoTrailingZeroByte", savedStateBlock ("<Root/>").substr (0, 15), before, true }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

// Reading a switch is stricter than writing one: only a number that equals 1 as a float means on.
// So 2, 0.5, -1 and nan give off, while 1.00000001 rounds to 1 and gives on. Gains take the number
// at the start of the text and ignore what follows, as in -6.5dB. Text without a number gives 0
// and does replace the old value. Numbers too large become infinity, and -2e-99999999999 becomes
// -0.0. Exponents too long for an int must not wrap round to a wrong value.
INSTANTIATE_TEST_SUITE_P (Numbers, SavedStateReading, testing::Values (
    ReadingCase { "AutoGainTwoIsOff", documentWith ("<AutoGain>2</AutoGain>"), beforeWith (&ParameterValues::autoGain, 0.0f), true },
    ReadingCase { "AutoGainHalfIsOff", documentWith ("<AutoGain>0.5</AutoGain>"), beforeWith (&ParameterValues::autoGain, 0.0f), true },
    ReadingCase { "AutoGainWordIsOff", documentWith ("<AutoGain>on</AutoGain>"), beforeWith (&ParameterValues::autoGain, 0.0f), true },
    ReadingCase { "AutoGainOnePointZeroIsOn", documentWith ("<AutoGain>1.0</AutoGain>"), beforeWith (&ParameterValues::autoGain, 1.0f), true },
    ReadingCase { "AutoGainOneAfterFloatRoundingIsOn", documentWith ("<AutoGain>1.00000001</AutoGain>"), beforeWith (&ParameterValues::autoGain, 1.0f), true },
    ReadingCase { "CutOneIsOn", documentWith ("<Cut>1</Cut>"), beforeWith (&ParameterValues::cut, 1.0f), true },
    ReadingCase { "CutMinusOneIsOff", documentWith ("<Cut>-1</Cut>"), beforeWith (&ParameterValues::cut, 0.0f), true },
    ReadingCase { "CutNaNIsOff", documentWith ("<Cut>nan</Cut>"), beforeWith (&ParameterValues::cut, 0.0f), true },
    ReadingCase { "CeilingWithUnit", documentWith ("<Ceiling>-6.5dB</Ceiling>"), beforeWith (&ParameterValues::ceiling, -6.5f), true },
    ReadingCase { "CeilingAfterSpaces", documentWith ("<Ceiling>  -6.5</Ceiling>"), beforeWith (&ParameterValues::ceiling, -6.5f), true },
    ReadingCase { "CeilingWithExponent", documentWith ("<Ceiling>-1.5e1</Ceiling>"), beforeWith (&ParameterValues::ceiling, -15.0f), true },
    ReadingCase { "CeilingPlusSign", documentWith ("<Ceiling>+2</Ceiling>"), beforeWith (&ParameterValues::ceiling, 2.0f), true },
    ReadingCase { "EmptyPreGainIsZero", documentWith ("<PreGain/>"), beforeWith (&ParameterValues::preGain, 0.0f), true },
    ReadingCase { "PreGainWithoutNumberIsZero", documentWith ("<PreGain>loud</PreGain>"), beforeWith (&ParameterValues::preGain, 0.0f), true },
    ReadingCase { "SixDigitText", documentWith ("<PreGain>0.123457</PreGain>"), beforeWith (&ParameterValues::preGain, (float) 0.123457), true },
    ReadingCase { "NonFiniteWords", documentWith ("<PreGain>nan</PreGain><Ceiling>-INF</Ceiling><PostGain>Inf</PostGain>"),
                  { 0.5f, nan, -infinity, infinity, 0.25f }, true },
    ReadingCase { "BeyondTheFloatRange", documentWith ("<PostGain>1e300</PostGain>"), beforeWith (&ParameterValues::postGain, infinity), true },
    ReadingCase { "ExponentBeyondAnInt", documentWith ("<PreGain>1e4444444444</PreGain><Ceiling>-2e-99999999999</Ceiling>"),
                  { 0.5f, infinity, -0.0f, 2, 0.25f }, true },
    ReadingCase { "ExponentWithLeadingZeros", documentWith ("<PreGain>1.5e000000000001</PreGain>"), beforeWith (&ParameterValues::preGain, 15.0f), true }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

//==============================================================================
// Hostile data must neither crash nor hang; what it restores is not the point.
struct HostileCase
{
    const char* name;
    std::string block;
};

std::ostream& operator<< (std::ostream& out, const HostileCase& c) { return out << c.name; }

// Turns Base64 text into a whole block, used without savedStateBlock around it. This keeps
// arbitrary bytes readable in the source. The string is built with an explicit size so that zero
// bytes inside don't cut it short.
std::string fromBase64 (const char* text)
{
    juce::MemoryOutputStream bytes;
    juce::Base64::convertFromBase64 (bytes, text);
    return { static_cast<const char*> (bytes.getData()), bytes.getDataSize() };
}

class HostileSavedState : public testing::TestWithParam<HostileCase> {};

TEST_P (HostileSavedState, IsSurvived)
{
    StrevikAudioProcessor processor;
    restore (processor, GetParam().block);
    // A crash or a hang would end the test before this line. Beyond that, the processor must still
    // be able to save: more than 9 bytes means that there is a document between the header and the
    // closing zero.
    EXPECT_GT (savedState (processor).size(), 9u);
}

// A parser that calls itself for each level could run out of stack at 100000 nested elements, and
// an entity that contains itself would expand without end. 0x7fffffff is the largest positive
// signed length, far beyond the 16 bytes of text given. In Utf8CutAtTheEnd the two bytes after the
// root start a four-byte character that never finishes. ZeroBytesInside passes its size, 34,
// because the text has a zero byte in the middle. NumberTexts includes 5000 digits in a row, which
// no fixed small buffer would hold.
INSTANTIATE_TEST_SUITE_P (SavedStateReading, HostileSavedState, testing::Values (
    HostileCase { "DeeplyNested", savedStateBlock ("<Root>" + nested ("<a>", "</a>", 100000) + "</Root>") },
    HostileCase { "DeeplyNestedWithSlashesInText", savedStateBlock (nested ("<a>/>", "</a>", 100000)) },
    HostileCase { "DeeplyNestedWithAttributes", savedStateBlock (nested ("<a b=\"/>\">", "</a>", 100000)) },
    HostileCase { "DeeplyNestedInCData", savedStateBlock ("<Root><![CDATA[" + nested ("<a>", "", 100000) + "]]></Root>") },
    HostileCase { "RecursiveEntity", savedStateBlock ("<!DOCTYPE r [x y <!ENTITY e \"<a>&e;</a>\">]><r>&e;</r>") },
    HostileCase { "UnknownEntitiesNamedLikeElements", documentWith (nested ("&<a>", ";</a>", 200)) },
    HostileCase { "ProcessingInstructionBeforeText", documentWith ("<PreGain><?x?>1</PreGain>") },
    HostileCase { "EntityOfElements", savedStateBlock ("<!DOCTYPE r [<!ENTITY e \"<PreGain>4</PreGain>\">]><r>&e;&e;</r>") },
    HostileCase { "HugeCharacterReference", documentWith ("<PreGain>&#999999999999;&#xFFFFFFFF;&#0;</PreGain>") },
    HostileCase { "HugeLengthField", savedStateBlock ("<Root><PreGain>1", 0x7fffffff) },
    HostileCase { "InvalidUtf8", documentWith ("<PreGain>\xff\xfe\xc3\x28-1</PreGain><Ceil\xe2\x82ing>-2</Ceil\xe2\x82ing>") },
    HostileCase { "Utf8LeadByteAtTheEnd", savedStateBlock ("<Root><Ceiling>0D/Ceiling><Ptoin><CestGai\xee") },
    HostileCase { "Utf8LeadBytesOfLongSequences", documentWith ("<PreGain>1</PreGain>\xff\xfe\xf8") },
    HostileCase { "Utf8CutAtTheEnd", savedStateBlock ("<Root><PreGain>1</PreGain></Root>\xf0\x9f", 37) },
    HostileCase { "ZeroBytesInside", savedStateBlock (std::string ("<Root><PreGain>1\0</PreGain></Root>", 34)) },
    HostileCase { "NumberTexts", documentWith ("<PreGain>1e99999</PreGain><Ceiling>-nan(0x123)</Ceiling><PostGain>"
                                               + std::string (5000, '9') + "</PostGain><Cut>infinity</Cut>") },
    HostileCase { "UnterminatedComment", savedStateBlock ("<Root><!-- <PreGain>1</PreGain>") },
    HostileCase { "UnterminatedCData", savedStateBlock ("<Root><![CDATA[") },
    HostileCase { "UnterminatedEntity", savedStateBlock ("<Root><PreGain>&amp") },
    HostileCase { "NestedDeeperThanTheParserGoes", savedStateBlock ("<Root>" + nested ("<a>", "</a>", 600) + "</Root>") },
    HostileCase { "HexReferenceCutOffByTheEndOfTheText",
                  fromBase64 ("VkMyIZwAAAA8P3htbiD4ZXJzaW9uPSIxLjAiIGVuY29kaVRGLTl+Pz4KPFN0YXZlIGE9IjEiPjwhLS0gbm90ZSAtLT48cHJl"
                              "PjxQbWwgdmUFc2lnPjx0L2hlck9DdXQ+JiNYAAAAnDTDITw/eG1uIPhldGU+AA==") },
    HostileCase { "CharacterReferencesToNoCharacter",
                  fromBase64 ("VkMyIaCGAQA8UmVHaW5nPjxPdLlQcmVQcmVHYWk8Q25rPmUmIzRZPC85aUxHYWluPjxDZUMlJiMyPC8mIzQ8LzlpKW4+ZSYj"
                              "NFk8LzlpTEdhaW4+2zxDZUNuZ0Nl/////z719fX19fX19fX1dD48UHJlR2Fpbi1pbmc+PE90aGhlci8+PG+sjZqvjZq4nmk8"
                              "Q24+ZSYjNFk8LzlpTEdhaW4+PENlQ2UmIzI8LyYjNDwvOWkpbj5lJiM0WTwvOWlMR2Fpbj48Q2VDbmdDZf////8+LWluZz48"
                              "T3RoZXJHYWluPjVDZWlsaW5nPjE8L0NlaWw=") },
    HostileCase { "LeadBytesWithoutContinuationAmongProcessingInstructions",
                  fromBase64 ("VkMyIZxMAAA8Pz48PyEtLS5ub3RlIC0t8PDw8PDw8PCfn59lPjxQb3N0EGll8J+fK59lPjxQb3N08J9lPjzw8Lzw8D7wb3N0"
                              "8ICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICfZfCfn59lPjxQbxBpZfA+PPDwKvA+PPDwPvDw"
                              "8Lzw8G9zdPCfZfCfn59+VEYtc3Twn2U+PAIAPG0+AA==") }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST (SavedStateReading, NullDataAndNegativeSizesChangeNothing)
{
    StrevikAudioProcessor processor;
    processor.uiNeedsUpdate = false;
    processor.setStateInformation (nullptr, 0);
    // The size claims a full default block although there is no data, so the pointer has to be
    // checked as well as the size.
    processor.setStateInformation (nullptr, 122);

    const auto block = savedStateBlock (defaultStateXml);
    // The data is a valid block this time, and only the size is wrong. It is a signed int, so -5
    // can be passed, and it must not be converted into a huge unsigned count.
    processor.setStateInformation (block.data(), -5);

    // An accepted block sets this flag even when no value changes, so false shows that none of the
    // three calls was taken as a document.
    EXPECT_FALSE (processor.uiNeedsUpdate);
}
}
