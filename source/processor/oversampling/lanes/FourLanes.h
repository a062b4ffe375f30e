#pragma once

#include <xmmintrin.h>

// The steps the lanes take, for four independent values in one SSE register
// (SSE2 is the baseline of every build): the same steps on four corners or
// peaks at once. Each lane's arithmetic is exactly that of the same steps on
// one value, so the bits do not depend on how many lanes there are
// (EightLanes.h has the same steps in AVX registers).
namespace Lanes
{
inline __m128 plus (__m128 a, __m128 b) noexcept { return _mm_add_ps (a, b); }
inline __m128 minus (__m128 a, __m128 b) noexcept { return _mm_sub_ps (a, b); }
inline __m128 times (__m128 a, __m128 b) noexcept { return _mm_mul_ps (a, b); }
inline __m128 divided (__m128 a, __m128 b) noexcept { return _mm_div_ps (a, b); }
inline __m128 smaller (__m128 a, __m128 b) noexcept { return _mm_min_ps (a, b); }
inline __m128 larger (__m128 a, __m128 b) noexcept { return _mm_max_ps (a, b); }
inline __m128 squareRoot (__m128 a) noexcept { return _mm_sqrt_ps (a); }

// Comparisons give masks: all bits set where true.
inline __m128 isBelow (__m128 a, __m128 b) noexcept { return _mm_cmplt_ps (a, b); }
inline __m128 isAtLeast (__m128 a, __m128 b) noexcept { return _mm_cmpge_ps (a, b); }
inline __m128 where (__m128 mask, __m128 a) noexcept { return _mm_and_ps (mask, a); }
inline __m128 unless (__m128 mask, __m128 a) noexcept { return _mm_andnot_ps (mask, a); }
inline __m128 chosen (__m128 mask, __m128 a, __m128 b) noexcept { return _mm_or_ps (_mm_and_ps (mask, a), _mm_andnot_ps (mask, b)); }

template <typename Register = __m128>
Register all (float value) noexcept;

template <>
inline __m128 all<__m128> (float value) noexcept { return _mm_set1_ps (value); }

inline void store (float* to, __m128 a) noexcept { _mm_storeu_ps (to, a); }

template <typename Register = __m128>
Register loaded (const float* from) noexcept;

template <>
inline __m128 loaded<__m128> (const float* from) noexcept { return _mm_loadu_ps (from); }

// Register k, lane l from at[l][first + k], for k from 0 to 3: each lane's
// samples loaded together and turned over.
inline void transposed (const float* const (&at)[4], int first, __m128 (&taps)[4]) noexcept
{
    for (int lane = 0; lane < 4; ++lane)
        taps[lane] = _mm_loadu_ps (at[lane] + first);

    _MM_TRANSPOSE4_PS (taps[0], taps[1], taps[2], taps[3]);
}
}
