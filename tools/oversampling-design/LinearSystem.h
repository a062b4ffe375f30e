#pragma once

#include <vector>

// The solution of the square system matrix x = rhs (matrix row by row), by
// Gaussian elimination with partial pivoting in long double.
std::vector<double> solveLinearSystem (const std::vector<double>& matrix, const std::vector<double>& rhs);
