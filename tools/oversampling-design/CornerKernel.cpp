#include "CornerKernel.h"

#include "KaiserSinc.h"
#include "LinearSystem.h"
#include "Quadrature.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;
constexpr int numCosines = 24;           // at frequencies 0 to 1 cycle per sample
constexpr double highestFrequency = 4.0; // the stopband is weighed up to here
constexpr int momentPowers[] = { 0, 2, 4 };
}

double CornerKernel::window (double t) const
{
    if (std::abs (t) >= design.halfWidth)
        return 0.0;

    const auto ratio = t / design.halfWidth;
    return besselI0 (design.beta * std::sqrt (1.0 - ratio * ratio)) / besselI0 (design.beta);
}

// The amplitudes minimise the squared spectrum error over the passband (to 1)
// and the stopband (to 0), subject to the moments, by the normal equations
// with Lagrange multipliers.
CornerKernel::CornerKernel (const Goals& goals)
    : design (goals)
{
    for (int i = 0; i < numCosines; ++i)
        frequencies.push_back ((double) i / (numCosines - 1));

    const auto hw = design.halfWidth;
    const auto basisSpectrum = [&] (int i, double f) {
        return integrate ([&] (double t) { return window (t) * std::cos (twoPi * frequencies[(size_t) i] * t) * std::cos (twoPi * f * t); },
                          -hw, hw);
    };

    const auto numConstraints = (int) std::size (momentPowers);
    const auto size = (size_t) (numCosines + numConstraints);
    std::vector<double> matrix (size * size, 0.0), rhs (size, 0.0);
    constexpr int numPoints = 2000;

    for (int p = 0; p <= numPoints; ++p)
    {
        const auto f = highestFrequency * p / numPoints;
        const auto inPass = f <= design.passEdge, inStop = f >= design.stopEdge;

        if (! inPass && ! inStop)
            continue;

        std::vector<double> row ((size_t) numCosines);

        for (int i = 0; i < numCosines; ++i)
            row[(size_t) i] = basisSpectrum (i, f);

        for (int r = 0; r < numCosines; ++r)
        {
            if (inPass)
                rhs[(size_t) r] += row[(size_t) r];

            for (int c = 0; c < numCosines; ++c)
                matrix[(size_t) r * size + (size_t) c] += row[(size_t) r] * row[(size_t) c];
        }
    }

    for (int k = 0; k < numConstraints; ++k)
    {
        const auto power = momentPowers[k];
        const auto at = (size_t) (numCosines + k);

        for (int i = 0; i < numCosines; ++i)
        {
            const auto value = integrate ([&] (double t) { return window (t) * std::cos (twoPi * frequencies[(size_t) i] * t) * std::pow (t, power); },
                                          -hw, hw);
            matrix[at * size + (size_t) i] = matrix[(size_t) i * size + at] = value;
        }

        rhs[at] = power == 0 ? 1.0 : 0.0;
    }

    const auto solution = solveLinearSystem (matrix, rhs);
    amplitudes.assign (solution.begin(), solution.begin() + numCosines);
}

double CornerKernel::operator() (double t) const
{
    double sum = 0.0;

    for (size_t i = 0; i < frequencies.size(); ++i)
        sum += amplitudes[i] * std::cos (twoPi * frequencies[i] * t);

    return window (t) * sum;
}

double CornerKernel::spectrumAt (double frequency) const
{
    return integrate ([&] (double t) { return (*this) (t) * std::cos (twoPi * frequency * t); }, -design.halfWidth, design.halfWidth);
}

double CornerKernel::moment (int power) const
{
    return integrate ([&] (double t) { return std::pow (t, power) * (*this) (t); }, -design.halfWidth, design.halfWidth);
}

double CornerKernel::residual (int order, double tau) const
{
    double factorial = 1.0;

    for (int k = 2; k <= order; ++k)
        factorial *= k;

    const auto end = std::min (tau, design.halfWidth);
    const auto smoothed = end > -design.halfWidth
                        ? integrate ([&] (double s) { return (*this) (s) * std::pow (tau - s, order); }, -design.halfWidth, end) / factorial
                        : 0.0;
    const auto plain = tau > 0.0 ? std::pow (tau, order) / factorial : 0.0;
    return smoothed - plain;
}
