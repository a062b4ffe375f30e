#pragma once

#include <cmath>
#include <cstdio>
#include <string>

// How the benchmark's tables write numbers.
namespace TableFormat
{
// One decimal; a value that rounds to zero shows without a sign.
inline std::string decibels (double value, int decimals = 1)
{
    const auto scale = std::pow (10.0, decimals);
    char text[32];
    std::snprintf (text, sizeof (text), "%.*f", decimals, std::round (value * scale) / scale + 0.0);
    return text;
}

// With its sign: +5.2, -0.3.
inline std::string signedDecibels (double value, int decimals = 1)
{
    const auto text = decibels (value, decimals);
    return text[0] == '-' || std::stod (text) == 0.0 ? text : "+" + text;
}

// Whole hertz with a thousands separator: 20,000.
inline std::string hertz (double value)
{
    const auto whole = std::to_string (std::lround (value));
    std::string text;

    for (size_t i = 0; i < whole.size(); ++i)
    {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            text += ',';

        text += whole[i];
    }

    return text;
}

inline std::string kilohertz (double value)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%.1f kHz", value / 1000.0);
    return text;
}
}
