#include "InputHistory.h"

void InputHistory::clear() noexcept
{
    for (auto& channel : recorded)
        channel.fill (0.0f);
}

void InputHistory::record (const float* left, const float* right, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i, ++newest)
    {
        recorded[0][(std::size_t) (newest & mask)] = left[i];
        recorded[1][(std::size_t) (newest & mask)] = right[i];
    }

    newest &= mask;
}

void InputHistory::delayInPlace (float* left, float* right, int numSamples, int delay) noexcept
{
    for (int i = 0; i < numSamples; ++i, ++newest)
    {
        recorded[0][(std::size_t) (newest & mask)] = left[i];
        recorded[1][(std::size_t) (newest & mask)] = right[i];
        left[i] = recorded[0][(std::size_t) ((newest - delay) & mask)];
        right[i] = recorded[1][(std::size_t) ((newest - delay) & mask)];
    }

    newest &= mask;
}
