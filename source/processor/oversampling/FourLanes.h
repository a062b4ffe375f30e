#pragma once

#include <array>
#include <xmmintrin.h>

// Four independent values in one SSE register (SSE2 is the baseline of every
// build): the same steps on four corners or peaks at once. Each lane's
// arithmetic is exactly that of the same steps on one value.
namespace FourLanes
{
inline __m128 plus (__m128 a, __m128 b) noexcept { return _mm_add_ps (a, b); }
inline __m128 minus (__m128 a, __m128 b) noexcept { return _mm_sub_ps (a, b); }
inline __m128 times (__m128 a, __m128 b) noexcept { return _mm_mul_ps (a, b); }
inline __m128 all (float value) noexcept { return _mm_set1_ps (value); }

// Clamped into [0, 1]; NaN becomes 0 (the maximum takes its second operand
// when the first is NaN).
inline __m128 withinInterval (__m128 d) noexcept
{
    return _mm_min_ps (_mm_max_ps (d, _mm_setzero_ps()), all (1.0f));
}

// The samples from first to first + numTaps - 1 after each lane's address, a
// register a sample.
template <size_t numTaps>
void gatherWindows (const float* const (&at)[4], int first, __m128 (&window)[numTaps]) noexcept
{
    for (int k = 0; k < (int) numTaps; ++k)
        window[k] = _mm_setr_ps (at[0][first + k], at[1][first + k], at[2][first + k], at[3][first + k]);
}

// The slope at the start of an interval (d = 0) of an interpolator table's
// polynomials in d - 1/2: each tap's weight in it.
template <size_t numCoefficients, size_t numTaps>
constexpr std::array<float, numTaps> slopeWeightsAtStart (const std::array<std::array<float, numCoefficients>, numTaps>& table)
{
    std::array<float, numTaps> weights {};

    for (size_t k = 0; k < numTaps; ++k)
    {
        float sum = 0.0f, power = 1.0f;

        for (size_t q = 1; q < numCoefficients; ++q, power *= -0.5f)
            sum += (float) q * power * table[k][q];

        weights[k] = sum;
    }

    return weights;
}

// A polynomial in e = d - 1/2 in each lane, for d in [0, 1], built from a
// window of samples and an interpolator table (row: a tap's weight in each
// coefficient): the interpolated signal between two samples and its derivatives.
template <size_t numCoefficients>
struct Polynomial
{
    __m128 coefficients[numCoefficients];

    template <size_t numTaps>
    Polynomial (const __m128 (&window)[numTaps], const std::array<std::array<float, numCoefficients>, numTaps>& table) noexcept
    {
        for (size_t q = 0; q < numCoefficients; ++q)
        {
            auto sum = _mm_setzero_ps();

            for (size_t k = 0; k < numTaps; ++k)
                sum = plus (sum, times (all (table[k][q]), window[k]));

            coefficients[q] = sum;
        }
    }

    // The derivative of this order at d, by Horner's rule.
    template <int order = 0>
    __m128 at (__m128 d) const noexcept
    {
        const auto e = minus (d, all (0.5f));
        auto value = _mm_setzero_ps();

        for (int q = (int) numCoefficients - 1; q >= order; --q)
        {
            float factor = 1.0f;

            for (int k = q - order + 1; k <= q; ++k)
                factor *= (float) k;

            value = plus (times (value, e), times (all (factor), coefficients[q]));
        }

        return value;
    }

    // Newton's method from d for where the derivative of this order meets
    // level, each step kept within [0, 1].
    template <int order>
    __m128 solve (__m128 d, __m128 level, int numSteps) const noexcept
    {
        for (int step = 0; step < numSteps; ++step)
            d = withinInterval (minus (d, _mm_div_ps (minus (at<order> (d), level), at<order + 1> (d))));

        return d;
    }
};
}
