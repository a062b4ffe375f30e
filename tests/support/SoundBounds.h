#pragma once

#include <algorithm>
#include <random>
#include <utility>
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

// The two channels of a signal whose last sound is an impulse below any
// ceiling at sample `at`: alone, or after loud noise. What a tail is measured with.
inline std::pair<std::vector<float>, std::vector<float>> endingInAnImpulse (int at, int length, bool afterLoudNoise)
{
    auto left = afterLoudNoise ? loudNoise (length, 3) : std::vector<float> ((size_t) length, 0.0f);
    auto right = afterLoudNoise ? loudNoise (length, 4) : std::vector<float> ((size_t) length, 0.0f);
    std::fill (left.begin() + at, left.end(), 0.0f);
    std::fill (right.begin() + at, right.end(), 0.0f);
    left[(size_t) at] = 0.25f;
    right[(size_t) at] = -0.25f;
    return { std::move (left), std::move (right) };
}
}
