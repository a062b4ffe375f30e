#pragma once

#include "FourLanes.h"

#include <array>
#include <cstddef>

// Steps written once for registers of four or eight lanes: Register is __m128
// or (with EightLanes.h, in code compiled for AVX) __m256.
namespace Lanes
{
template <typename Register>
constexpr size_t lanesIn = sizeof (Register) / sizeof (float);

// Clamped into [0, 1]; NaN becomes 0 (the maximum takes its second operand
// when the first is NaN).
template <typename Register>
Register withinInterval (Register d) noexcept
{
    return smaller (larger (d, all<Register> (0.0f)), all<Register> (1.0f));
}

// The samples from first to first + numTaps - 1 after each lane's address, a
// register a sample. Reads whole registers: up to lanesIn - 1 samples past
// the window (SampleHistory::readablePastEnd).
template <typename Register, size_t numTaps>
void gatherWindows (const float* const (&at)[lanesIn<Register>], int first, Register (&window)[numTaps]) noexcept
{
    constexpr auto width = lanesIn<Register>;

    for (size_t k = 0; k < numTaps; k += width)
    {
        Register taps[width];
        transposed (at, first + (int) k, taps);

        for (size_t j = 0; j < width && k + j < numTaps; ++j)
            window[k + j] = taps[j];
    }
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
template <typename Register, size_t numCoefficients>
struct Polynomial
{
    Register coefficients[numCoefficients];

    template <size_t numTaps>
    Polynomial (const Register (&window)[numTaps], const std::array<std::array<float, numCoefficients>, numTaps>& table) noexcept
    {
        for (size_t q = 0; q < numCoefficients; ++q)
        {
            auto sum = all<Register> (0.0f);

            for (size_t k = 0; k < numTaps; ++k)
                sum = plus (sum, times (all<Register> (table[k][q]), window[k]));

            coefficients[q] = sum;
        }
    }

    // The derivative of this order at d, by Horner's rule.
    template <int order = 0>
    Register at (Register d) const noexcept
    {
        const auto e = minus (d, all<Register> (0.5f));
        auto value = all<Register> (0.0f);

        for (int q = (int) numCoefficients - 1; q >= order; --q)
        {
            float factor = 1.0f;

            for (int k = q - order + 1; k <= q; ++k)
                factor *= (float) k;

            value = plus (times (value, e), times (all<Register> (factor), coefficients[q]));
        }

        return value;
    }

    // Newton's method from d for where the derivative of this order meets
    // level, each step kept within [0, 1].
    template <int order>
    Register solve (Register d, Register level, int numSteps) const noexcept
    {
        for (int step = 0; step < numSteps; ++step)
            d = withinInterval (minus (d, divided (minus (at<order> (d), level), at<order + 1> (d))));

        return d;
    }
};
}
