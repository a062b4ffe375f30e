#pragma once

#include <string>

// The plug-in's LV2 state holds its saved-state block as one atom:String
// property: the block in JUCE's text form (its length in decimal, a dot, then
// six bits a character from least significant up, in JUCE's own alphabet),
// closed by a zero byte. Hosts keep this text in their projects, so its form
// may never change.
inline std::string lv2StateText (const std::string& block)
{
    static constexpr char alphabet[] = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
    const auto numBits = block.size() * 8;

    auto text = std::to_string (block.size()) + ".";

    for (size_t first = 0; first < numBits; first += 6)
    {
        unsigned sixBits = 0;

        for (size_t bit = first; bit < first + 6 && bit < numBits; ++bit)
            sixBits |= (((unsigned char) block[bit / 8] >> (bit % 8)) & 1u) << (bit - first);

        text += alphabet[sixBits];
    }

    return text + std::string (1, '\0');
}
