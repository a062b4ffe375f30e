#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The plug-in's saved-state block around an XML text: "VC2!", a 32-bit
// little-endian length field (the text's length unless given), the text and a
// zero byte.
inline std::string savedStateBlock (const std::string& xml, std::uint32_t lengthField)
{
    std::string block = "VC2!";

    for (int shift = 0; shift < 32; shift += 8)
        block += (char) ((lengthField >> shift) & 0xff);

    return block + xml + std::string (1, '\0');
}

inline std::string savedStateBlock (const std::string& xml)
{
    return savedStateBlock (xml, (std::uint32_t) xml.size());
}

// The same block as the bytes a host hands over.
inline std::vector<char> savedStateBytes (const std::string& xml)
{
    const auto block = savedStateBlock (xml);
    return { block.begin(), block.end() };
}

// The document of a new processor's state.
inline const std::string defaultStateXml = "<Root><PreGain>0</PreGain><Ceiling>0</Ceiling><PostGain>-0.01</PostGain>"
                                           "<AutoGain>1</AutoGain><Cut>0</Cut></Root>";
