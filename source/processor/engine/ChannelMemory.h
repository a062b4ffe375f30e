#pragma once

#include <cstdint>

// Whether two channels of numSamples share memory, as a careless host may hand
// them; such channels see each other's writes.
inline bool channelsOverlap (const float* left, const float* right, int numSamples) noexcept
{
    const auto leftStart = reinterpret_cast<std::uintptr_t> (left);
    const auto rightStart = reinterpret_cast<std::uintptr_t> (right);
    const auto length = (std::uintptr_t) numSamples * sizeof (float);
    return leftStart < rightStart + length && rightStart < leftStart + length;
}
