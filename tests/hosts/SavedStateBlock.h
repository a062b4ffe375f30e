#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The plug-in's saved-state block around a given XML text: "VC2!", the text's
// length as a 32-bit little-endian number, the text and a zero byte.
inline std::vector<char> savedStateBlock (const std::string& xml)
{
    std::vector<char> block { 'V', 'C', '2', '!' };
    const auto length = (std::uint32_t) xml.size();

    for (int shift = 0; shift < 32; shift += 8)
        block.push_back ((char) ((length >> shift) & 0xff));

    block.insert (block.end(), xml.begin(), xml.end());
    block.push_back (0);
    return block;
}

inline const std::string defaultStateXml = "<Root><PreGain>0</PreGain><Ceiling>0</Ceiling><PostGain>-0.01</PostGain>"
                                           "<AutoGain>1</AutoGain><Cut>0</Cut></Root>";

// The class ID the VST 3 processor component is registered under, as text.
inline const char* const componentClassIdText = "565354537476717374726576696B0000";
inline const char* const controllerClassIdText = "565345537476717374726576696B0000";
