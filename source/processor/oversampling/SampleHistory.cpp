#include "SampleHistory.h"

#include <algorithm>

void SampleHistory::advance (int blockLength) noexcept
{
    std::copy (buffer.begin() + blockLength, buffer.begin() + blockLength + length, buffer.begin());
}

void SampleHistory::clear() noexcept
{
    std::fill (buffer.begin(), buffer.end(), 0.0f);
}
