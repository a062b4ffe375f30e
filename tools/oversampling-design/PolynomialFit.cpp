#include "PolynomialFit.h"

#include <algorithm>
#include <cmath>

double evaluatePolynomial (const std::vector<double>& coefficients, double d)
{
    double sum = 0.0;

    for (auto c = coefficients.rbegin(); c != coefficients.rend(); ++c)
        sum = sum * d + *c;

    return sum;
}

// Normal equations on (degree + 1) unknowns in long double: with at most a
// dozen unknowns on [0, 1] this is well within its precision.
PolynomialFit fitPolynomial (const std::function<double (double)>& function, int degree)
{
    const int numPoints = 8 * (degree + 1);
    const auto size = (size_t) degree + 1;
    std::vector<long double> matrix (size * size, 0.0L), rhs (size, 0.0L);
    const auto pi = std::acos (-1.0L);

    for (int i = 0; i < numPoints; ++i)
    {
        const auto d = 0.5L - 0.5L * std::cos (pi * (i + 0.5L) / numPoints);
        const auto value = (long double) function ((double) d);
        std::vector<long double> powers (size, 1.0L);

        for (size_t q = 1; q < size; ++q)
            powers[q] = powers[q - 1] * d;

        for (size_t r = 0; r < size; ++r)
        {
            rhs[r] += powers[r] * value;

            for (size_t c = 0; c < size; ++c)
                matrix[r * size + c] += powers[r] * powers[c];
        }
    }

    // Gaussian elimination with partial pivoting.
    for (size_t col = 0; col < size; ++col)
    {
        auto pivot = col;

        for (size_t r = col + 1; r < size; ++r)
            if (std::abs (matrix[r * size + col]) > std::abs (matrix[pivot * size + col]))
                pivot = r;

        for (size_t c = 0; c < size; ++c)
            std::swap (matrix[col * size + c], matrix[pivot * size + c]);

        std::swap (rhs[col], rhs[pivot]);

        for (size_t r = col + 1; r < size; ++r)
        {
            const auto factor = matrix[r * size + col] / matrix[col * size + col];

            for (size_t c = col; c < size; ++c)
                matrix[r * size + c] -= factor * matrix[col * size + c];

            rhs[r] -= factor * rhs[col];
        }
    }

    std::vector<double> coefficients (size);

    for (size_t r = size; r-- > 0;)
    {
        auto sum = rhs[r];

        for (size_t c = r + 1; c < size; ++c)
            sum -= matrix[r * size + c] * (long double) coefficients[c];

        coefficients[r] = (double) (sum / matrix[r * size + r]);
    }

    double largestError = 0.0;

    for (int i = 0; i <= 2000; ++i)
    {
        const auto d = i / 2000.0;
        largestError = std::max (largestError, std::abs (evaluatePolynomial (coefficients, d) - function (d)));
    }

    return { coefficients, largestError };
}
