#include "SavedState.h"

namespace
{
constexpr juce::uint32 magic = 0x21324356; // "VC2!"
constexpr int headerSize = 8;

// The parser recurses once per nesting level, and through entities defined in
// a document type without any bound. Our own documents hold six elements and
// no document type, so a text with far more element openings than that, or
// with an entity declaration, is refused before it can exhaust the stack.
constexpr int maximumElementOpenings = 1000;

bool couldExhaustTheParser (const juce::String& text)
{
    if (text.containsIgnoreCase ("<!ENTITY"))
        return true;

    int openings = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (p.getAndAdvance() == '<' && *p != '/' && ++openings > maximumElementOpenings)
            return true;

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
    const auto document = juce::String::fromUTF8 (static_cast<const char*> (text.getData()), (int) length);

    if (couldExhaustTheParser (document))
        return {};

    return juce::parseXML (document);
}
