#pragma once

#include <StrevikVersion.h>

#include <cstdint>
#include <vector>

// The bytes of the VST 3 component's state, as the tests write them.
constexpr std::size_t headerSize = 176;
constexpr std::size_t chunkSizeOffset = 172;

inline void appendBigEndian (std::vector<char>& data, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        data.push_back ((char) ((value >> shift) & 0xff));
}

inline void appendLittleEndian (std::vector<char>& data, std::uint64_t value, int numBytes)
{
    for (int i = 0; i < numBytes; ++i)
        data.push_back ((char) ((value >> (8 * i)) & 0xff));
}

inline std::uint32_t fourCharCode (const char (&code)[5])
{
    return (std::uint32_t) (unsigned char) code[0] << 24 | (std::uint32_t) (unsigned char) code[1] << 16
         | (std::uint32_t) (unsigned char) code[2] << 8 | (std::uint32_t) (unsigned char) code[3];
}

// What the component's getState writes in front of a saved-state block: a
// 'VstW' header, then a VST 2.4 bank header holding one opaque chunk.
inline std::vector<char> vstwState (const std::vector<char>& block)
{
    std::vector<char> state;

    for (auto value : { fourCharCode ("VstW"), 8u, 1u, 0u, fourCharCode ("CcnK"), (std::uint32_t) (152 + block.size()),
                        fourCharCode ("FBCh"), 2u, fourCharCode ("Stvq"), StrevikVersion::code, 0u, 0u })
        appendBigEndian (state, value);

    state.resize (chunkSizeOffset, 0);
    appendBigEndian (state, (std::uint32_t) block.size());
    state.insert (state.end(), block.begin(), block.end());
    return state;
}
