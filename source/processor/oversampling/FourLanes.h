#pragma once

#include <xmmintrin.h>

// Four independent values in one SSE register (SSE2 is the baseline of every
// build): the same steps on four corners or peaks at once. Each lane's
// arithmetic is exactly that of the same steps on one value.
namespace FourLanes
{
inline __m128 plus (__m128 a, __m128 b) noexcept { return _mm_add_ps (a, b); }
inline __m128 times (__m128 a, __m128 b) noexcept { return _mm_mul_ps (a, b); }
inline __m128 all (float value) noexcept { return _mm_set1_ps (value); }

// Clamped into [0, 1]; NaN becomes 0 (the maximum takes its second operand
// when the first is NaN).
inline __m128 withinInterval (__m128 d) noexcept
{
    return _mm_min_ps (_mm_max_ps (d, _mm_setzero_ps()), all (1.0f));
}

// sum over q of coefficients[q] d^q by Horner's rule.
template <int numCoefficients>
inline __m128 polynomialAt (const __m128* coefficients, __m128 d) noexcept
{
    auto value = coefficients[numCoefficients - 1];

    for (int q = numCoefficients - 2; q >= 0; --q)
        value = plus (times (value, d), coefficients[q]);

    return value;
}
}
