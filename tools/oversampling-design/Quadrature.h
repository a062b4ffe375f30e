#pragma once

#include <functional>

// The integral of a smooth function over [from, to] by 20-point Gauss-Legendre
// rules on unit-length pieces: exact to double precision for the kernels here.
double integrate (const std::function<double (double)>& function, double from, double to);
