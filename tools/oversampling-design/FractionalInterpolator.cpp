#include "FractionalInterpolator.h"

#include "LinearSystem.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;
constexpr int numFrequencies = 81, numFractions = 41;

// d^(p - q) p! / (p - q)!, the q-th derivative of d^p.
double derivativeOfPower (int power, int derivative, double d)
{
    if (power < derivative)
        return 0.0;

    double factor = 1.0;

    for (int k = power - derivative + 1; k <= power; ++k)
        factor *= k;

    return factor * std::pow (d, power - derivative);
}

std::complex<double> errorAt (const FractionalInterpolator& interpolator, int derivative, double f, double d)
{
    const auto& goals = interpolator.goals;
    std::complex<double> value;

    for (int j = 0; j < goals.numTaps; ++j)
    {
        double weight = 0.0;

        for (int p = 0; p <= goals.degree; ++p)
            weight += interpolator.coefficients[(size_t) j][(size_t) p] * derivativeOfPower (p, derivative, d - 0.5);

        value += weight * std::polar (1.0, twoPi * f * (goals.firstTap + j));
    }

    const auto exact = std::pow (std::complex<double> (0.0, twoPi * f), derivative) * std::polar (1.0, twoPi * f * d);
    return (value - exact) / std::pow (twoPi * goals.bandEdge, derivative);
}
}

FractionalInterpolator::FractionalInterpolator (const Goals& goalsToMeet)
    : goals (goalsToMeet)
{
    const auto numUnknowns = (size_t) (goals.numTaps * (goals.degree + 1));
    std::vector<double> matrix (numUnknowns * numUnknowns, 0.0), rhs (numUnknowns, 0.0);
    std::vector<std::complex<double>> row (numUnknowns);

    for (int q = 0; q <= goals.highestDerivative; ++q)
        for (int fi = 0; fi < numFrequencies; ++fi)
            for (int di = 0; di < numFractions; ++di)
            {
                const auto f = goals.bandEdge * (2.0 * fi / (numFrequencies - 1) - 1.0);
                const auto d = (double) di / (numFractions - 1);
                const auto scale = 1.0 / std::pow (twoPi * goals.bandEdge, q);

                for (int j = 0; j < goals.numTaps; ++j)
                    for (int p = 0; p <= goals.degree; ++p)
                        row[(size_t) (j * (goals.degree + 1) + p)]
                            = scale * derivativeOfPower (p, q, d - 0.5) * std::polar (1.0, twoPi * f * (goals.firstTap + j));

                const auto target = scale * std::pow (std::complex<double> (0.0, twoPi * f), q) * std::polar (1.0, twoPi * f * d);

                for (size_t r = 0; r < numUnknowns; ++r)
                {
                    rhs[r] += std::real (std::conj (row[r]) * target);

                    for (size_t c = 0; c < numUnknowns; ++c)
                        matrix[r * numUnknowns + c] += std::real (std::conj (row[r]) * row[c]);
                }
            }

    const auto solution = solveLinearSystem (matrix, rhs);
    coefficients.assign ((size_t) goals.numTaps, std::vector<double> ((size_t) goals.degree + 1));

    for (int j = 0; j < goals.numTaps; ++j)
        for (int p = 0; p <= goals.degree; ++p)
            coefficients[(size_t) j][(size_t) p] = solution[(size_t) (j * (goals.degree + 1) + p)];
}

double FractionalInterpolator::worstErrorDb (int derivative) const
{
    double worst = 0.0;

    for (int fi = 0; fi <= 200; ++fi)
        for (int di = 0; di <= 64; ++di)
            worst = std::max (worst, std::abs (errorAt (*this, derivative, goals.bandEdge * fi / 200.0, di / 64.0)));

    return 20.0 * std::log10 (worst);
}
