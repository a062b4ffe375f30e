#include "SavedState.h"

namespace
{
constexpr juce::uint32 magic = 0x21324356; // "VC2!"
constexpr int headerSize = 8;

// The parser recurses once per level; no saved state of ours is deeper than
// two, so anything far deeper is refused before it can exhaust the stack.
constexpr int maximumNesting = 256;

bool nestsTooDeeply (const char* text, size_t length)
{
    int depth = 0;

    for (size_t i = 0; i + 1 < length; ++i)
    {
        if (text[i] == '<' && text[i + 1] != '/' && text[i + 1] != '!' && text[i + 1] != '?')
            if (++depth > maximumNesting)
                return true;

        if ((text[i] == '<' && text[i + 1] == '/') || (text[i] == '/' && text[i + 1] == '>'))
            depth = juce::jmax (0, depth - 1);
    }

    return false;
}
}

void SavedState::writeBlock (const juce::XmlElement& document, juce::MemoryBlock& block)
{
    {
        juce::MemoryOutputStream out (block, false);
        out.writeInt ((int) magic);
        out.writeInt (0);
        document.writeTo (out, juce::XmlElement::TextFormat().singleLine().withoutHeader());
        out.writeByte (0);
    }

    const auto textLength = juce::ByteOrder::swapIfBigEndian ((juce::uint32) block.getSize() - 9);
    block.copyFrom (&textLength, 4, sizeof (textLength));
}

std::unique_ptr<juce::XmlElement> SavedState::readBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerSize || juce::ByteOrder::littleEndianInt (data) != magic)
        return {};

    const auto declaredLength = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (declaredLength <= 0)
        return {};

    // Copied with zero bytes behind it, so that a multi-byte UTF-8 sequence cut
    // off at the end of the data cannot make the decoder read past it.
    const auto length = (size_t) juce::jmin (sizeInBytes - headerSize, declaredLength);
    juce::MemoryBlock text (length + 4, true);
    text.copyFrom (juce::addBytesToPointer (data, headerSize), 0, length);
    const auto* chars = static_cast<const char*> (text.getData());

    if (nestsTooDeeply (chars, length))
        return {};

    return juce::parseXML (juce::String::fromUTF8 (chars, (int) length));
}
