#pragma once

#include <functional>
#include <vector>

// The coefficients c[0..degree] of the polynomial sum c[q] (d - 1/2)^q that
// fits a smooth function of d over [0, 1] best in least squares on Chebyshev
// points, and how far it strays from the function there. Powers of d - 1/2,
// which stay within 2^-q, keep the float coefficients' rounding small.
struct PolynomialFit
{
    std::vector<double> coefficients;
    double largestError;
};

PolynomialFit fitPolynomial (const std::function<double (double)>& function, int degree);

double evaluatePolynomial (const std::vector<double>& coefficients, double d);
