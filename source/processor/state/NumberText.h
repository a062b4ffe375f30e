#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Reads the number at the start of a text as String::getDoubleValue does.
// Its exponent counter is an int that a long run of exponent digits would
// overflow; such exponents are shortened first, which keeps the result
// (zero or infinity) the same.
inline double readNumber (const juce::String& text)
{
    constexpr int longestExponent = 5;
    juce::String shortened;
    auto rest = text.getCharPointer();

    for (auto p = rest; ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (c != 'e' && c != 'E')
            continue;

        if (*p == '+' || *p == '-')
            ++p;

        while (*p == '0')
            ++p;

        auto digitsEnd = p;
        int digits = 0;

        while (digitsEnd.isDigit())
        {
            ++digitsEnd;
            ++digits;
        }

        if (digits > longestExponent)
        {
            shortened << juce::String (rest, p) << juce::String::repeatedString ("9", longestExponent);
            rest = digitsEnd;
        }

        p = digitsEnd;
    }

    return (shortened + juce::String (rest)).getDoubleValue();
}

// A whole number written as nothing but its digits, with an optional sign and
// whitespace around it; nothing for any other text, or for more digits than
// an int holds.
inline std::optional<int> readWholeNumber (const juce::String& text)
{
    constexpr int longestNumber = 9;
    auto digits = text.trim();

    if (digits.startsWithChar ('-') || digits.startsWithChar ('+'))
        digits = digits.substring (1);

    if (digits.isEmpty() || digits.length() > longestNumber || ! digits.containsOnly ("0123456789"))
        return {};

    const auto value = digits.getIntValue();
    return text.trim().startsWithChar ('-') ? -value : value;
}
