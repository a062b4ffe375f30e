#pragma once

#include "ClippingEngine.h"

// The clipper's steps on one sample, shared by every mode.

// Clip: both tests are strict, so a sample exactly at the ceiling stays, and
// both fail for NaN, which passes through. As the ceiling gain is never
// negative, the two tests can follow each other, which compiles to a min and a
// max.
inline float clippedAtCeiling (float sample, float ceilingGain) noexcept
{
    const auto belowCeiling = sample > ceilingGain ? ceilingGain : sample;
    return -ceilingGain > belowCeiling ? -ceilingGain : belowCeiling;
}

// Record: how far a sample went past the ceiling; 0 within it and for NaN.
inline float overshootPastCeiling (float sample, float ceilingGain) noexcept
{
    return sample > ceilingGain ? sample - ceilingGain
                                : (-ceilingGain > sample ? -(sample + ceilingGain) : 0.0f);
}

inline float largerOvershoot (float leftOvershoot, float rightOvershoot) noexcept
{
    return rightOvershoot > leftOvershoot ? rightOvershoot : leftOvershoot;
}

// Make up, multiply.
inline float madeUpAndScaled (float sample, const ClippingGains& gains) noexcept
{
    return (sample * gains.autoGain) * gains.postGain;
}
