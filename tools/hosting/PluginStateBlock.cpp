/*
 * Reads and replaces the block of state a plug-in keeps, by a route that depends on its format.
 * For VST3 the host state is turned into XML, the component state is decoded from its base64 text,
 * and the chunk is found behind the headers; writing does the same, swaps the chunk and hands the
 * whole state back. Other formats go straight to JUCE's VST chunk calls.
 */
#include "PluginStateBlock.h"

namespace
{
// The VST 3 component state: 'VstW', the big-endian length L of the rest of
// that header, L bytes, then a bank: 160 header bytes, its byte size at 4 and
// its chunk size at 156 (both big-endian), then the chunk, which is the block.
constexpr juce::uint32 vst3WrapperMagic = 0x56737457; // 'VstW'
constexpr int bankHeaderSize = 160;
constexpr int bankByteSizeOffset = 4;
constexpr int bankChunkSizeOffset = 156;
// The bank's byte size does not count its first 8 bytes: a block of 100 bytes gives 160 - 8 + 100
// = 252.
constexpr int bankBytesBeforeByteSize = 8;
const char* const componentStateTag = "IComponent";

bool isVst3 (const juce::AudioPluginInstance& plugin)
{
    return plugin.getPluginDescription().pluginFormatName == "VST3";
}

juce::uint32 bigEndianAt (const juce::MemoryBlock& data, size_t offset)
{
    return juce::ByteOrder::bigEndianInt (static_cast<const char*> (data.getData()) + offset);
}

void setBigEndianAt (juce::MemoryBlock& data, size_t offset, juce::uint32 value)
{
    const auto bytes = juce::ByteOrder::swapIfLittleEndian (value);
    data.copyFrom (&bytes, (int) offset, sizeof (bytes));
}

// Where the chunk begins in a component state, or 0 when it has another form.
size_t chunkOffset (const juce::MemoryBlock& componentState)
{
    // The size test comes first, as both the magic and L are read from these 8 bytes.
    if (componentState.getSize() < 8 || bigEndianAt (componentState, 0) != vst3WrapperMagic)
        return 0;

    const auto bankStart = (size_t) 8 + bigEndianAt (componentState, 4);

    // With L = 4 the bank starts at 12 and the chunk at 172. A valid offset is at least 168, which
    // leaves 0 free to mean failure.
    if (bankStart + bankHeaderSize > componentState.getSize())
        return 0;

    return bankStart + bankHeaderSize;
}

std::unique_ptr<juce::XmlElement> hostState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    return juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
}

// Without the tag the block stays empty, and chunkOffset then answers 0 for it.
juce::MemoryBlock componentStateIn (const juce::XmlElement& state)
{
    juce::MemoryBlock componentState;

    if (auto* element = state.getChildByName (componentStateTag))
        componentState.fromBase64Encoding (element->getAllSubText());

    return componentState;
}

juce::MemoryBlock readVst3 (juce::AudioPluginInstance& plugin)
{
    const auto state = hostState (plugin);

    if (state == nullptr)
        return {};

    const auto componentState = componentStateIn (*state);
    const auto offset = chunkOffset (componentState);

    if (offset == 0)
        return {};

    const auto chunkSize = (size_t) bigEndianAt (componentState, offset - bankHeaderSize + bankChunkSizeOffset);
    // The stored size may claim more than the data holds, so the copy ends at the end of the
    // component state.
    const auto size = juce::jmin (chunkSize, componentState.getSize() - offset);
    return { static_cast<const char*> (componentState.getData()) + offset, size };
}

bool writeVst3 (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& block)
{
    const auto state = hostState (plugin);

    if (state == nullptr)
        return false;

    auto componentState = componentStateIn (*state);
    const auto offset = chunkOffset (componentState);

    if (offset == 0)
        return false;

    const auto bankStart = offset - bankHeaderSize;
    // Cuts off the old chunk but keeps both headers, whose two size fields must then be set to
    // match the new block.
    componentState.setSize (offset);
    componentState.append (block.getData(), block.getSize());
    setBigEndianAt (componentState, bankStart + bankByteSizeOffset,
                    (juce::uint32) (bankHeaderSize - bankBytesBeforeByteSize + block.getSize()));
    setBigEndianAt (componentState, bankStart + bankChunkSizeOffset, (juce::uint32) block.getSize());

    // Not null here: a non-zero offset means componentStateIn found this element.
    auto* element = state->getChildByName (componentStateTag);
    element->deleteAllTextElements();
    element->addTextElement (componentState.toBase64Encoding());

    // The rest of the XML goes back as it was read just before.
    juce::MemoryBlock newState;
    juce::AudioProcessor::copyXmlToBinary (*state, newState);
    plugin.setStateInformation (newState.getData(), (int) newState.getSize());
    return true;
}
}

juce::MemoryBlock PluginStateBlock::read (juce::AudioPluginInstance& plugin)
{
    if (isVst3 (plugin))
        return readVst3 (plugin);

    juce::MemoryBlock block;
    // False selects the chunk of the whole bank, not of the current program; write does the same.
    juce::VSTPluginFormat::getChunkData (&plugin, block, false);
    return block;
}

bool PluginStateBlock::write (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& block)
{
    if (isVst3 (plugin))
        return writeVst3 (plugin, block);

    return juce::VSTPluginFormat::setChunkData (&plugin, block.getData(), (int) block.getSize(), false);
}
