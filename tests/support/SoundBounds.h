#pragma once

#include <algorithm>
#include <random>
#include <vector>

// Where the sound of a stereo signal begins and ends: the first and last
// sample at which either channel is not silence, or -1 for silence throughout.
namespace SoundBounds
{
inline bool soundAt (const std::vector<float>& left, const std::vector<float>& right, size_t i)
{
    return left[i] != 0.0f || right[i] != 0.0f;
}

inline int firstSoundIn (const std::vector<float>& left, const std::vector<float>& right)
{
    for (size_t i = 0; i < left.size() && i < right.size(); ++i)
        if (soundAt (left, right, i))
            return (int) i;

    return -1;
}

inline int lastSoundIn (const std::vector<float>& left, const std::vector<float>& right)
{
    for (auto i = (int) std::min (left.size(), right.size()); --i >= 0;)
        if (soundAt (left, right, (size_t) i))
            return i;

    return -1;
}

// Noise loud enough to clip at any ceiling.
inline std::vector<float> loudNoise (int length, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> sample (-1.5f, 1.5f);
    std::vector<float> samples ((size_t) length);

    for (auto& s : samples)
        s = sample (random);

    return samples;
}
}
