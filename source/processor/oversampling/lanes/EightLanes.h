#pragma once

#include "FourLanes.h"

#include <immintrin.h>

// The steps of FourLanes.h for eight values in one AVX register. Only code
// compiled for AVX includes this (EightLaneKernels.cpp), and it runs only
// where the processor has AVX.
namespace Lanes
{
inline __m256 plus (__m256 a, __m256 b) noexcept { return _mm256_add_ps (a, b); }
inline __m256 minus (__m256 a, __m256 b) noexcept { return _mm256_sub_ps (a, b); }
inline __m256 times (__m256 a, __m256 b) noexcept { return _mm256_mul_ps (a, b); }
inline __m256 divided (__m256 a, __m256 b) noexcept { return _mm256_div_ps (a, b); }
inline __m256 smaller (__m256 a, __m256 b) noexcept { return _mm256_min_ps (a, b); }
inline __m256 larger (__m256 a, __m256 b) noexcept { return _mm256_max_ps (a, b); }
inline __m256 squareRoot (__m256 a) noexcept { return _mm256_sqrt_ps (a); }

inline __m256 isBelow (__m256 a, __m256 b) noexcept { return _mm256_cmp_ps (a, b, _CMP_LT_OS); }
inline __m256 isAtLeast (__m256 a, __m256 b) noexcept { return _mm256_cmp_ps (a, b, _CMP_GE_OS); }
inline __m256 where (__m256 mask, __m256 a) noexcept { return _mm256_and_ps (mask, a); }
inline __m256 unless (__m256 mask, __m256 a) noexcept { return _mm256_andnot_ps (mask, a); }
inline __m256 chosen (__m256 mask, __m256 a, __m256 b) noexcept { return _mm256_or_ps (_mm256_and_ps (mask, a), _mm256_andnot_ps (mask, b)); }

template <>
inline __m256 all<__m256> (float value) noexcept { return _mm256_set1_ps (value); }

inline void store (float* to, __m256 a) noexcept { _mm256_storeu_ps (to, a); }

template <>
inline __m256 loaded<__m256> (const float* from) noexcept { return _mm256_loadu_ps (from); }

inline void transposed (const float* const (&at)[8], int first, __m256 (&taps)[8]) noexcept
{
    __m256 pairs[8], quads[8];

    for (int lane = 0; lane < 8; ++lane)
        taps[lane] = _mm256_loadu_ps (at[lane] + first);

    // Lanes side by side in pairs, then in fours (taps k and k + 4 in the
    // halves), then the halves of lanes 0-3 and 4-7 put together.
    for (int half = 0; half < 8; half += 4)
    {
        pairs[half] = _mm256_unpacklo_ps (taps[half], taps[half + 1]);
        pairs[half + 1] = _mm256_unpackhi_ps (taps[half], taps[half + 1]);
        pairs[half + 2] = _mm256_unpacklo_ps (taps[half + 2], taps[half + 3]);
        pairs[half + 3] = _mm256_unpackhi_ps (taps[half + 2], taps[half + 3]);
        quads[half] = _mm256_shuffle_ps (pairs[half], pairs[half + 2], _MM_SHUFFLE (1, 0, 1, 0));
        quads[half + 1] = _mm256_shuffle_ps (pairs[half], pairs[half + 2], _MM_SHUFFLE (3, 2, 3, 2));
        quads[half + 2] = _mm256_shuffle_ps (pairs[half + 1], pairs[half + 3], _MM_SHUFFLE (1, 0, 1, 0));
        quads[half + 3] = _mm256_shuffle_ps (pairs[half + 1], pairs[half + 3], _MM_SHUFFLE (3, 2, 3, 2));
    }

    for (int k = 0; k < 4; ++k)
    {
        taps[k] = _mm256_permute2f128_ps (quads[k], quads[k + 4], 0x20);
        taps[k + 4] = _mm256_permute2f128_ps (quads[k], quads[k + 4], 0x31);
    }
}
}
