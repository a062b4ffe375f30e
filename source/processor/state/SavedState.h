#pragma once

#include <juce_core/juce_core.h>

// The saved-state block: "VC2!", the 32-bit little-endian length of the XML
// text, the XML text on one line, and a zero byte.
namespace SavedState
{
void writeBlock (const juce::XmlElement& document, juce::MemoryBlock& block);

// The document in a block, or nullptr for a block that is too short, lacks
// the magic, has a length of 0 or less, or holds no well-formed document.
// A document far larger than the plug-in's own (more than a thousand
// elements), or one that declares entities, is refused as well.
std::unique_ptr<juce::XmlElement> readBlock (const void* data, int sizeInBytes);
}
