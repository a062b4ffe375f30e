#include "StrictUtf8.h"

#include <string>

namespace
{
constexpr char replacementCharacter[] = "\xef\xbf\xbd";

struct SequenceRule
{
    int continuationBytes;
    unsigned char secondLow, secondHigh;
};

// Which continuation bytes a lead byte takes (Unicode's table of well-formed
// sequences): the second byte's range rules out overlong forms, surrogates
// and code points beyond U+10FFFF; every later byte is 0x80 to 0xBF.
SequenceRule ruleForLeadByte (unsigned char lead)
{
    if (lead >= 0xc2 && lead <= 0xdf) return { 1, 0x80, 0xbf };
    if (lead == 0xe0)                 return { 2, 0xa0, 0xbf };
    if (lead == 0xed)                 return { 2, 0x80, 0x9f };
    if (lead >= 0xe1 && lead <= 0xef) return { 2, 0x80, 0xbf };
    if (lead == 0xf0)                 return { 3, 0x90, 0xbf };
    if (lead >= 0xf1 && lead <= 0xf3) return { 3, 0x80, 0xbf };
    if (lead == 0xf4)                 return { 3, 0x80, 0x8f };
    return { -1, 0, 0 };
}
}

juce::String decodeUtf8Strictly (const char* bytes, size_t length)
{
    std::string decoded;
    decoded.reserve (length);

    for (size_t i = 0; i < length && bytes[i] != 0;)
    {
        const auto lead = (unsigned char) bytes[i];

        if (lead < 0x80)
        {
            decoded += (char) lead;
            ++i;
            continue;
        }

        const auto rule = ruleForLeadByte (lead);
        auto low = rule.secondLow, high = rule.secondHigh;
        int taken = 0;

        for (; taken < rule.continuationBytes && i + 1 + (size_t) taken < length; ++taken)
        {
            const auto next = (unsigned char) bytes[i + 1 + (size_t) taken];

            if (next < low || next > high)
                break;

            low = 0x80;
            high = 0xbf;
        }

        // A well-formed sequence is kept; a malformed one, as far as it went
        // right, becomes one replacement character.
        if (taken == rule.continuationBytes)
            decoded.append (bytes + i, (size_t) taken + 1);
        else
            decoded += replacementCharacter;

        i += (size_t) taken + 1;
    }

    return juce::String::fromUTF8 (decoded.data(), (int) decoded.size());
}
