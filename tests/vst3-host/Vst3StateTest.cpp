/*
 * Feeds saved states of many shapes to a component and reads back what it kept, which pins down
 * both the byte layout and the input it refuses. States are built from the inside out: XML goes
 * into a saved-state block, vstwState puts the headers in front, and presetFile can wrap the
 * result once more. stateXml takes the text out again for comparison. The malformed cases come
 * mostly from patching length fields of a good state or cutting it short. The last tests follow a
 * host that loads a project: component state, controller state, then a parameter change with a
 * block of audio.
 */
#include "support/ClippingFormula.h"
#include "support/ClassIds.h"
#include "support/SavedStateBlock.h"
#include "Vst3Host.h"
#include "Vst3StateBytes.h"

#include <StrevikVersion.h>
#include <gtest/gtest.h>

#include <cstdint>

using namespace Steinberg;

namespace
{

// Shifts the earlier bytes up as each new one comes in: 0, 0, 1, 18 gives 1 * 256 + 18 = 274. The
// cast to unsigned char keeps bytes from 0x80 up from being sign-extended, and at() throws on
// short data instead of reading past it.
std::uint32_t bigEndianAt (const std::vector<char>& data, std::size_t offset)
{
    std::uint32_t value = 0;

    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | (unsigned char) data.at (offset + i);

    return value;
}

// A VST 3 preset file whose one "Comp" chunk holds the component's state.
std::vector<char> presetFile (const std::vector<char>& componentState)
{
    // The chunk starts right behind the file header: 4 bytes of mark, 4 of version, 32 of class ID
    // and 8 of list offset.
    constexpr std::uint64_t dataOffset = 48;

    std::vector<char> file { 'V', 'S', 'T', '3' };
    appendLittleEndian (file, 1, 4);
    file.insert (file.end(), componentClassIdText, componentClassIdText + 32);
    // Where the chunk list begins, just past the state: 48 + 298 = 346 for the default one.
    appendLittleEndian (file, dataOffset + componentState.size(), 8);
    file.insert (file.end(), componentState.begin(), componentState.end());

    file.insert (file.end(), { 'L', 'i', 's', 't' });
    appendLittleEndian (file, 1, 4);
    file.insert (file.end(), { 'C', 'o', 'm', 'p' });
    // The entry's offset and size are the last sixteen bytes of the file, and the refused cases
    // below patch them by counting back from the end.
    appendLittleEndian (file, dataOffset, 8);
    appendLittleEndian (file, componentState.size(), 8);
    return file;
}

// The XML text of the saved-state block inside a component state.
std::string stateXml (const std::vector<char>& state)
{
    // The block opens with eight bytes before its text. Shorter data gives an empty string, which
    // then fails the caller's comparison.
    if (state.size() < headerSize + 8)
        return {};

    // The block's own length is little-endian, unlike the header fields, and sits behind four
    // bytes that are not checked here.
    std::uint32_t length = 0;
    for (std::size_t i = 0; i < 4; ++i)
        length |= (std::uint32_t) (unsigned char) state[headerSize + 4 + i] << (8 * i);

    const auto* text = state.data() + headerSize + 8;
    return { text, std::min<std::size_t> (length, state.size() - headerSize - 8) };
}

// The gains lie outside 0..1, so a clamp to the normalised range on the way through would show in
// the XML.
const std::string restoredXml = "<Root><PreGain>6</PreGain><Ceiling>-6</Ceiling><PostGain>3</PostGain>"
                                "<AutoGain>1</AutoGain><Cut>0</Cut></Root>";

class Vst3State : public ::testing::Test
{
protected:
    Vst3Instance plugin;
};

// A state the component would take, but hostile, cut short or in another
// form: each is refused and leaves every value as it was.
struct ForeignState
{
    // Becomes part of the test's name, so it must be unique in the list and hold no spaces or
    // punctuation.
    const char* name;
    std::vector<char> data;
};

// Works on its own copy, so the shared good states stay intact. The shift runs 24, 16, 8, 0,
// putting the highest byte first.
std::vector<char> withBigEndianAt (std::vector<char> data, std::size_t offset, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        data.at (offset + i) = (char) ((value >> (24 - 8 * i)) & 0xff);

    return data;
}

// For the preset's 64-bit offsets and sizes, which are written lowest byte first.
std::vector<char> withLittleEndian64At (std::vector<char> data, std::size_t offset, std::uint64_t value)
{
    for (std::size_t i = 0; i < 8; ++i)
        data.at (offset + i) = (char) ((value >> (8 * i)) & 0xff);

    return data;
}

// The count must not exceed the size, as nothing here checks it.
std::vector<char> firstBytes (const std::vector<char>& data, std::size_t count)
{
    return { data.begin(), data.begin() + (long) count };
}

// A linear congruential generator with a fixed seed, so a failure repeats with the same bytes.
// Unsigned overflow wraps by definition, and the top byte is taken because the low bits of such a
// generator repeat quickly.
std::vector<char> junk (std::size_t size)
{
    std::vector<char> data (size);
    std::uint32_t x = 12345;

    for (auto& byte : data)
        byte = (char) ((x = x * 1103515245u + 12345u) >> 24);

    return data;
}

// The next two are built from this one, so it must stay first: objects in one source file are
// initialised in the order they are written.
const auto defaultsState = vstwState (savedStateBytes (defaultStateXml));
// Without the 16-byte 'VstW' header, offsets shrink by 16: the chunk size moves from 172 to 156.
const auto bareBank = std::vector<char> (defaultsState.begin() + 16, defaultsState.end());
const auto defaultsPreset = presetFile (defaultsState);
// Where presetFile writes the list offset: 4 + 4 + 32.
constexpr std::size_t presetListOffset = 40;

class RefusedVst3State : public ::testing::TestWithParam<ForeignState>
{
protected:
    Vst3Instance plugin;
};

// A document of the plug-in's with these gains, Auto Gain on and Cut off.
std::string stateXmlWith (const char* preGain, const char* ceiling, const char* postGain)
{
    // The numbers are passed as text so that the result can match the component's output character
    // for character.
    return std::string ("<Root><PreGain>") + preGain + "</PreGain><Ceiling>" + ceiling + "</Ceiling><PostGain>"
         + postGain + "</PostGain><AutoGain>1</AutoGain><Cut>0</Cut></Root>";
}

// A project restored with a value, then a host's value for one parameter.
struct HostValueAfterRestore
{
    const char* name;
    std::string restoredXml;
    Vst::ParamID parameter;
    double hostValue;
    // Describes the same outcome as expectedXml, once for the audio and once for the saved text,
    // so the two must agree.
    ClippingFormula::Settings expected;
    std::string expectedXml;
};

class HostValueAfterRestoreTest : public ::testing::TestWithParam<HostValueAfterRestore>
{
protected:
    Vst3Instance plugin;
};
}

//==============================================================================
TEST_F (Vst3State, GetStateWritesTheBankHeaderAndTheDefaultBlockLast)
{
    const auto defaultBlock = savedStateBytes (defaultStateXml);
    ASSERT_EQ (defaultBlock.size(), 122u);

    const auto state = plugin.state();
    ASSERT_EQ (state.size(), headerSize + defaultBlock.size());
    EXPECT_EQ (state.size(), 298u);

    // The bank's size field at 20 leaves out the bank's first eight bytes: 160 bytes of header
    // less 8 is 152, and the block adds 122.
    const struct { std::size_t offset; std::uint32_t value; } fields[] {
        { 0, fourCharCode ("VstW") }, { 4, 8 }, { 8, 1 }, { 12, 0 },
        { 16, fourCharCode ("CcnK") }, { 20, 152 + 122 }, { 24, fourCharCode ("FBCh") }, { 28, 2 },
        { 32, fourCharCode ("Stvq") }, { 36, StrevikVersion::code }, { 40, 0 }, { 44, 0 },
        { chunkSizeOffset, 122 }
    };

    for (const auto& field : fields)
        EXPECT_EQ (bigEndianAt (state, field.offset), field.value) << "offset " << field.offset;

    // Twelve fields of four bytes end at 48; from there to the chunk size the header is expected
    // to be zero.
    for (std::size_t offset = 48; offset < chunkSizeOffset; ++offset)
        EXPECT_EQ (state[offset], 0) << "offset " << offset;

    EXPECT_EQ (std::vector<char> (state.begin() + headerSize, state.end()), defaultBlock);
}

// The released 1.2.0 builds put the framework's private data behind the block,
// inside the chunk: eight zero bytes, its size as a little-endian 64-bit number
// (0, since Cut is the bypass parameter) and the text "JUCEPrivateData".
TEST_F (Vst3State, RestoresAStateWithTheTrailerThatReleasedBuildsWrote)
{
    // Differs from the defaults in all five values, so one that was not restored shows up.
    const std::string everyValueChanged = "<Root><PreGain>6</PreGain><Ceiling>-6</Ceiling><PostGain>3</PostGain>"
                                          "<AutoGain>0</AutoGain><Cut>1</Cut></Root>";
    auto chunk = savedStateBytes (everyValueChanged);
    // Eight zero bytes and the eight of the zero size; with the 15 letters, added without a
    // terminator, that makes the 31 checked below.
    chunk.resize (chunk.size() + 16, 0);
    for (char c : std::string ("JUCEPrivateData"))
        chunk.push_back (c);

    const auto released = vstwState (chunk);
    ASSERT_EQ (released.size(), headerSize + savedStateBytes (everyValueChanged).size() + 31);

    ASSERT_EQ (plugin.setState (released), kResultTrue);
    EXPECT_EQ (stateXml (plugin.state()), everyValueChanged);
}

TEST_F (Vst3State, SetStateRestoresAnEarlierState)
{
    const auto original = plugin.state();

    ASSERT_EQ (plugin.setState (vstwState (savedStateBytes (restoredXml))), kResultTrue);
    // Proves that the state really moved away from the original; otherwise restoring it would show
    // nothing.
    ASSERT_EQ (stateXml (plugin.state()), restoredXml);

    ASSERT_EQ (plugin.setState (original), kResultTrue);
    EXPECT_EQ (plugin.state(), original);
}

TEST_F (Vst3State, AcceptsAPresetFile)
{
    ASSERT_EQ (plugin.setState (presetFile (vstwState (savedStateBytes (restoredXml)))), kResultTrue);
    EXPECT_EQ (stateXml (plugin.state()), restoredXml);
}

TEST_P (RefusedVst3State, LeavesEveryValueAsItWas)
{
    // Moves the values off their defaults first. Many refused states are built from the defaults,
    // so one that was taken by mistake would change what is read back.
    ASSERT_EQ (plugin.setState (vstwState (savedStateBytes (restoredXml))), kResultTrue);
    const auto before = plugin.state();

    EXPECT_EQ (plugin.setState (GetParam().data), kResultFalse);
    EXPECT_EQ (plugin.state(), before);
}

// The 'VstW' lengths include 0xfffffff8, which wraps to 0 in 32 bits once 8 is added. Cutting at
// 100 ends inside the bank header, and cutting the preset at 40 drops its list offset and what
// follows. In the presets, size - 8 is the entry's size and size - 16 its offset.
INSTANTIATE_TEST_SUITE_P (Vst3State, RefusedVst3State, ::testing::Values (
    ForeignState { "VstWLengthPastTheData", withBigEndianAt (defaultsState, 4, 0x40000000) },
    ForeignState { "VstWLengthNearTheTop", withBigEndianAt (defaultsState, 4, 0x7ffffff0) },
    ForeignState { "VstWLengthWrappingAround", withBigEndianAt (defaultsState, 4, 0xfffffff8) },
    ForeignState { "VstWHeaderAlone", firstBytes (defaultsState, 16) },
    ForeignState { "BankHeaderCutShort", firstBytes (defaultsState, 100) },
    ForeignState { "BareBank", bareBank },
    ForeignState { "BareBankWithLengthsPastTheEnd", withBigEndianAt (withBigEndianAt (bareBank, 4, 0x7fffffff), 156, 0x7fffffff) },
    ForeignState { "BareSavedStateBlock", savedStateBytes (defaultStateXml) },
    ForeignState { "Junk", junk (300) },
    ForeignState { "Empty", {} },
    ForeignState { "PresetListPastTheEnd", withLittleEndian64At (defaultsPreset, presetListOffset, 0x7ffffffffff0) },
    ForeignState { "PresetChunkPastTheEnd", withLittleEndian64At (defaultsPreset, defaultsPreset.size() - 8, 0x40000000) },
    ForeignState { "PresetChunkOffsetPastTheEnd", withLittleEndian64At (defaultsPreset, defaultsPreset.size() - 16, ~0ull) },
    ForeignState { "PresetHoldingABareBlock", presetFile (savedStateBytes (defaultStateXml)) },
    ForeignState { "PresetCutShort", firstBytes (defaultsPreset, 40) }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

// The chunk is cut to the data that is there.
TEST_F (Vst3State, TakesTheBlockThatIsThereWhenTheChunkSizeRunsPastTheData)
{
    // Only the chunk size is wrong; the bank's size field and the block's own length still fit the
    // data.
    const auto state = withBigEndianAt (vstwState (savedStateBytes (restoredXml)), chunkSizeOffset, 0x7fffffff);

    ASSERT_EQ (plugin.setState (state), kResultTrue);
    EXPECT_EQ (stateXml (plugin.state()), restoredXml);
}

// Hosts restore the component first and then hand the same state to the
// controller; the controller must not push its 0..1 copies back.
TEST_F (Vst3State, KeepsRestoredValuesThroughTheControllerRestore)
{
    const auto state = vstwState (savedStateBytes (restoredXml));

    ASSERT_EQ (plugin.setState (state), kResultTrue);
    plugin.setControllerState (state);

    // Copies clamped to 0..1 would turn 6, -6 and 3 into 1, 0 and 1 here.
    EXPECT_EQ (stateXml (plugin.state()), restoredXml);
}

// A VST 3 host's 0.0 and 1.0 arrive even where the value restored with the
// project lies beyond 0..1 in the other direction.
TEST_P (HostValueAfterRestoreTest, Arrives)
{
    const auto& host = GetParam();
    const auto restored = vstwState (savedStateBytes (host.restoredXml));
    ASSERT_EQ (plugin.setState (restored), kResultTrue);
    plugin.setControllerState (restored);

    // Kept apart from the buffers, which are processed in place. The samples have both signs and
    // lie on both sides of 1.
    const std::vector<float> inputLeft { 0.5f, -1.5f, 1.2f }, inputRight { -0.25f, 2.0f, 0.9f };
    auto left = inputLeft, right = inputRight;
    ParameterChanges changes;
    changes.add (host.parameter, host.hostValue);
    plugin.processStereo (left, right, changes);

    // Read after the block, because the host's value travels with it.
    EXPECT_EQ (stateXml (plugin.state()), host.expectedXml);

    for (std::size_t i = 0; i < left.size(); ++i)
    {
        EXPECT_FLOAT_EQ (left[i], ClippingFormula::outputOf (inputLeft[i], host.expected)) << "sample " << i;
        EXPECT_FLOAT_EQ (right[i], ClippingFormula::outputOf (inputRight[i], host.expected)) << "sample " << i;
    }
}

// Clamped to 0..1, -6 and -0.01 read as 0 and 12 reads as 1, just what the host then sends. A
// comparison with the clamped value would see no change and drop it. Parameters 1, 2 and 3 are the
// pre gain, ceiling and post gain.
INSTANTIATE_TEST_SUITE_P (Vst3State, HostValueAfterRestoreTest, ::testing::Values (
    HostValueAfterRestore { "CeilingAtMinusSixTakesZero", stateXmlWith ("0", "-6", "-0.01"), 2, 0.0,
                            ClippingFormula::Settings {}, defaultStateXml },
    HostValueAfterRestore { "PostGainAtItsDefaultTakesZero", defaultStateXml, 3, 0.0,
                            ClippingFormula::Settings { 0.0f, 0.0f, 0.0f, true }, stateXmlWith ("0", "0", "0") },
    HostValueAfterRestore { "PreGainAtTwelveTakesOne", stateXmlWith ("12", "0", "-0.01"), 1, 1.0,
                            ClippingFormula::Settings { 1.0f, 0.0f, -0.01f, true }, stateXmlWith ("1", "0", "-0.01") }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });
