#include "PolynomialFit.h"

#include "LinearSystem.h"

#include <algorithm>
#include <cmath>

double evaluatePolynomial (const std::vector<double>& coefficients, double d)
{
    double sum = 0.0;

    for (auto c = coefficients.rbegin(); c != coefficients.rend(); ++c)
        sum = sum * (d - 0.5) + *c;

    return sum;
}

// Least squares on the normal equations: with at most a dozen unknowns on
// [-1/2, 1/2] this is well within long double's precision.
PolynomialFit fitPolynomial (const std::function<double (double)>& function, int degree)
{
    const int numPoints = 8 * (degree + 1);
    const auto size = (size_t) degree + 1;
    std::vector<double> matrix (size * size, 0.0), rhs (size, 0.0);
    const auto pi = std::acos (-1.0);

    for (int i = 0; i < numPoints; ++i)
    {
        const auto e = -0.5 * std::cos (pi * (i + 0.5) / numPoints);
        const auto value = function (e + 0.5);
        std::vector<double> powers (size, 1.0);

        for (size_t q = 1; q < size; ++q)
            powers[q] = powers[q - 1] * e;

        for (size_t r = 0; r < size; ++r)
        {
            rhs[r] += powers[r] * value;

            for (size_t c = 0; c < size; ++c)
                matrix[r * size + c] += powers[r] * powers[c];
        }
    }

    const auto coefficients = solveLinearSystem (matrix, rhs);
    double largestError = 0.0;

    for (int i = 0; i <= 2000; ++i)
    {
        const auto d = i / 2000.0;
        largestError = std::max (largestError, std::abs (evaluatePolynomial (coefficients, d) - function (d)));
    }

    return { coefficients, largestError };
}
