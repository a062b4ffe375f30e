#include "LinearSystem.h"

#include <cmath>
#include <stdexcept>
#include <utility>

std::vector<double> solveLinearSystem (const std::vector<double>& matrixIn, const std::vector<double>& rhsIn)
{
    const auto size = rhsIn.size();
    std::vector<long double> matrix (matrixIn.begin(), matrixIn.end()), rhs (rhsIn.begin(), rhsIn.end());

    for (size_t col = 0; col < size; ++col)
    {
        auto pivot = col;

        for (size_t r = col + 1; r < size; ++r)
            if (std::abs (matrix[r * size + col]) > std::abs (matrix[pivot * size + col]))
                pivot = r;

        if (matrix[pivot * size + col] == 0.0L)
            throw std::runtime_error ("singular linear system");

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

    std::vector<double> solution (size);

    for (size_t r = size; r-- > 0;)
    {
        auto sum = rhs[r];

        for (size_t c = r + 1; c < size; ++c)
            sum -= matrix[r * size + c] * (long double) solution[c];

        solution[r] = (double) (sum / matrix[r * size + r]);
    }

    return solution;
}
