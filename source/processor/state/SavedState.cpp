#include "SavedState.h"

#include "StrictUtf8.h"

namespace
{
constexpr juce::uint32 magic = 0x21324356; // "VC2!"
constexpr int headerSize = 8;

// What a saved state can hold, which the blocks this plug-in writes meet with
// room to spare: a document of at most a thousand elements that declares no
// entities. Any other text is not taken for one, and not parsed.
constexpr int maximumElementOpenings = 1000;

bool couldBeASavedState (const juce::String& text)
{
    if (text.containsIgnoreCase ("<!ENTITY"))
        return false;

    int openings = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (p.getAndAdvance() == '<' && *p != '/' && ++openings > maximumElementOpenings)
            return false;

    return true;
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

    const auto length = (size_t) juce::jmin (sizeInBytes - headerSize, declaredLength);
    const auto document = decodeUtf8Strictly (static_cast<const char*> (data) + headerSize, length);

    if (! couldBeASavedState (document))
        return {};

    return juce::parseXML (document);
}
