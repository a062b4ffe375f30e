#include "SavedStateBlock.h"
#include "Vst3Host.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Steinberg;

namespace
{
constexpr std::size_t headerSize = 176;
constexpr std::size_t chunkSizeOffset = 172;

std::uint32_t bigEndianAt (const std::vector<char>& data, std::size_t offset)
{
    std::uint32_t value = 0;

    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | (unsigned char) data.at (offset + i);

    return value;
}

void appendBigEndian (std::vector<char>& data, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        data.push_back ((char) ((value >> shift) & 0xff));
}

void appendLittleEndian (std::vector<char>& data, std::uint64_t value, int numBytes)
{
    for (int i = 0; i < numBytes; ++i)
        data.push_back ((char) ((value >> (8 * i)) & 0xff));
}

std::uint32_t fourCharCode (const char (&code)[5])
{
    return (std::uint32_t) (unsigned char) code[0] << 24 | (std::uint32_t) (unsigned char) code[1] << 16
         | (std::uint32_t) (unsigned char) code[2] << 8 | (std::uint32_t) (unsigned char) code[3];
}

// What the component's getState writes in front of a saved-state block: a
// 'VstW' header, then a VST 2.4 bank header holding one opaque chunk.
std::vector<char> vstwState (const std::vector<char>& block)
{
    std::vector<char> state;

    for (auto value : { fourCharCode ("VstW"), 8u, 1u, 0u, fourCharCode ("CcnK"), (std::uint32_t) (152 + block.size()),
                        fourCharCode ("FBCh"), 2u, fourCharCode ("Stvq"), 0x10200u, 0u, 0u })
        appendBigEndian (state, value);

    state.resize (chunkSizeOffset, 0);
    appendBigEndian (state, (std::uint32_t) block.size());
    state.insert (state.end(), block.begin(), block.end());
    return state;
}

// A VST 3 preset file whose one "Comp" chunk holds the component's state.
std::vector<char> presetFile (const std::vector<char>& componentState)
{
    constexpr std::uint64_t dataOffset = 48;

    std::vector<char> file { 'V', 'S', 'T', '3' };
    appendLittleEndian (file, 1, 4);
    file.insert (file.end(), componentClassIdText, componentClassIdText + 32);
    appendLittleEndian (file, dataOffset + componentState.size(), 8);
    file.insert (file.end(), componentState.begin(), componentState.end());

    file.insert (file.end(), { 'L', 'i', 's', 't' });
    appendLittleEndian (file, 1, 4);
    file.insert (file.end(), { 'C', 'o', 'm', 'p' });
    appendLittleEndian (file, dataOffset, 8);
    appendLittleEndian (file, componentState.size(), 8);
    return file;
}

// The XML text of the saved-state block inside a component state.
std::string stateXml (const std::vector<char>& state)
{
    if (state.size() < headerSize + 8)
        return {};

    std::uint32_t length = 0;
    for (std::size_t i = 0; i < 4; ++i)
        length |= (std::uint32_t) (unsigned char) state[headerSize + 4 + i] << (8 * i);

    const auto* text = state.data() + headerSize + 8;
    return { text, std::min<std::size_t> (length, state.size() - headerSize - 8) };
}

const std::string restoredXml = "<Root><PreGain>6</PreGain><Ceiling>-6</Ceiling><PostGain>3</PostGain>"
                                "<AutoGain>1</AutoGain><Cut>0</Cut></Root>";

class Vst3State : public ::testing::Test
{
protected:
    Vst3Instance plugin;
};
}

//==============================================================================
// JUCE 7.0.5 appends its own private data behind the processor's block: eight
// zero bytes, the size of that data as a little-endian 64-bit number (0 here,
// since Cut is the bypass parameter) and the text "JUCEPrivateData".
TEST_F (Vst3State, GetStateWritesTheBankHeaderAndTheDefaultBlock)
{
    const auto state = plugin.state();
    ASSERT_GE (state.size(), headerSize);

    const auto chunkSize = bigEndianAt (state, chunkSizeOffset);
    ASSERT_EQ (state.size(), headerSize + chunkSize);

    const struct { std::size_t offset; std::uint32_t value; } fields[] {
        { 0, fourCharCode ("VstW") }, { 4, 8 }, { 8, 1 }, { 12, 0 },
        { 16, fourCharCode ("CcnK") }, { 20, 152 + chunkSize }, { 24, fourCharCode ("FBCh") }, { 28, 2 },
        { 32, fourCharCode ("Stvq") }, { 36, 0x00010200 }, { 40, 0 }, { 44, 0 }
    };

    for (const auto& field : fields)
        EXPECT_EQ (bigEndianAt (state, field.offset), field.value) << "offset " << field.offset;

    for (std::size_t offset = 48; offset < chunkSizeOffset; ++offset)
        EXPECT_EQ (state[offset], 0) << "offset " << offset;

    const auto defaultBlock = savedStateBlock (defaultStateXml);
    ASSERT_EQ (defaultBlock.size(), 122u);
    const std::vector<char> block (state.begin() + headerSize, state.begin() + (long) (headerSize + defaultBlock.size()));
    EXPECT_EQ (block, defaultBlock);

    std::vector<char> frameworkData (16, 0);
    for (char c : std::string ("JUCEPrivateData"))
        frameworkData.push_back (c);

    const std::vector<char> trailer (state.begin() + (long) (headerSize + defaultBlock.size()), state.end());
    EXPECT_EQ (trailer, frameworkData);
}

TEST_F (Vst3State, SetStateRestoresAnEarlierState)
{
    const auto original = plugin.state();

    ASSERT_EQ (plugin.setState (vstwState (savedStateBlock (restoredXml))), kResultTrue);
    ASSERT_EQ (stateXml (plugin.state()), restoredXml);

    ASSERT_EQ (plugin.setState (original), kResultTrue);
    EXPECT_EQ (plugin.state(), original);
}

TEST_F (Vst3State, AcceptsAPresetFile)
{
    ASSERT_EQ (plugin.setState (presetFile (vstwState (savedStateBlock (restoredXml)))), kResultTrue);
    EXPECT_EQ (stateXml (plugin.state()), restoredXml);
}

// JUCE 7.0.5 hands data without a 'VstW' or "VST3" header to the processor
// as it stands, so a bare saved-state block is taken rather than refused.
TEST_F (Vst3State, TakesABareBlock)
{
    EXPECT_EQ (plugin.setState (savedStateBlock (restoredXml)), kResultTrue);
    EXPECT_EQ (stateXml (plugin.state()), restoredXml);
}

// Hosts restore the component first and then hand the same state to the
// controller; the controller must not push its 0..1 copies back.
TEST_F (Vst3State, KeepsRestoredValuesThroughTheControllerRestore)
{
    const auto state = vstwState (savedStateBlock (restoredXml));

    ASSERT_EQ (plugin.setState (state), kResultTrue);
    plugin.setControllerState (state);

    EXPECT_EQ (stateXml (plugin.state()), restoredXml);
}
