#pragma once

#include <cmath>

// Decibels to linear gain with a floor at -100 dB (NaN falls below the floor).
// The single-precision form scales in float but takes the power in double, so
// it can differ by one ulp from a float-only pow.
inline float decibelsToGain (float decibels) noexcept
{
    return decibels > -100.0f ? (float) std::pow (10.0, (double) (decibels * 0.05f)) : 0.0f;
}

inline double decibelsToGain (double decibels) noexcept
{
    return decibels > -100.0 ? std::pow (10.0, decibels * 0.05) : 0.0;
}
