#include "SavedState.h"

namespace
{
constexpr juce::uint32 magic = 0x21324356; // "VC2!"
constexpr int headerSize = 8;

// The parser recurses once per nesting level, and through entities: those
// defined in a document type, and unknown ones whose name begins with '<',
// which it parses again as elements. Our own documents hold six elements and
// no entities, so a text with far more element openings than that, or with
// such entities, is refused before it can exhaust the stack or the time.
// So is a processing instruction after the XML declaration: followed by text
// inside an element, it sends the parser round in a loop for ever.
constexpr int maximumElementOpenings = 1000;

bool couldExhaustTheParser (const juce::String& text)
{
    if (text.containsIgnoreCase ("<!ENTITY") || text.contains ("&<"))
        return true;

    auto afterDeclaration = text.trimStart();

    if (afterDeclaration.startsWith ("<?"))
        afterDeclaration = afterDeclaration.fromFirstOccurrenceOf ("?>", false, false);

    if (afterDeclaration.contains ("<?"))
        return true;

    int openings = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (p.getAndAdvance() == '<' && *p != '/' && ++openings > maximumElementOpenings)
            return true;

    return false;
}

int utf8SequenceLength (juce::uint8 leadByte)
{
    if (leadByte < 0x80)                      return 1;
    if (leadByte >= 0xc2 && leadByte <= 0xdf) return 2;
    if (leadByte >= 0xe0 && leadByte <= 0xef) return 3;
    if (leadByte >= 0xf0 && leadByte <= 0xf4) return 4;
    return 0;
}

// The parser steps over a multi-byte character by its first byte alone, so a
// malformed sequence at the end would make it step past the text. Each
// malformed byte is decoded as U+FFFD instead; the text ends at a zero byte.
juce::String decodeUtf8 (const char* bytes, size_t length)
{
    if (juce::CharPointer_UTF8::isValidString (bytes, (int) length))
        return juce::String::fromUTF8 (bytes, (int) length);

    juce::MemoryOutputStream decoded;

    for (size_t i = 0; i < length && bytes[i] != 0;)
    {
        const auto sequenceLength = (size_t) utf8SequenceLength ((juce::uint8) bytes[i]);

        if (sequenceLength > 0 && i + sequenceLength <= length
             && juce::CharPointer_UTF8::isValidString (bytes + i, (int) sequenceLength))
        {
            decoded.write (bytes + i, sequenceLength);
            i += sequenceLength;
        }
        else
        {
            decoded.write ("\xef\xbf\xbd", 3);
            ++i;
        }
    }

    return decoded.toUTF8();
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
    const auto document = decodeUtf8 (static_cast<const char*> (data) + headerSize, length);

    if (couldExhaustTheParser (document))
        return {};

    return juce::parseXML (document);
}
