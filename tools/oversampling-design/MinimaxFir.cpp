#include "MinimaxFir.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <stdexcept>

namespace MinimaxFir
{
namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;

struct GridPoint
{
    double frequency, gain, weight;
};

std::vector<GridPoint> gridFor (const TargetResponse& target)
{
    std::vector<GridPoint> grid;

    for (const auto& band : target.bands)
    {
        const auto count = std::max (8, (int) std::ceil ((band.to - band.from) * 40.0 * target.numTaps));

        for (int i = 0; i <= count; ++i)
            grid.push_back ({ band.from + (band.to - band.from) * i / count, band.gain, band.weight });
    }

    return grid;
}

std::complex<double> responseAt (const std::vector<double>& taps, double frequency)
{
    std::complex<double> sum;

    for (size_t n = 0; n < taps.size(); ++n)
        sum += taps[n] * std::polar (1.0, -twoPi * frequency * (double) n);

    return sum;
}

std::complex<double> desiredAt (const TargetResponse& target, double gain, double frequency)
{
    return gain * std::polar (1.0, -twoPi * frequency * target.delay);
}

// Solves the symmetric positive definite system in place (Cholesky).
std::vector<double> solve (std::vector<double> matrix, std::vector<double> rhs)
{
    const auto n = rhs.size();

    for (size_t j = 0; j < n; ++j)
    {
        auto diagonal = matrix[j * n + j];

        for (size_t k = 0; k < j; ++k)
            diagonal -= matrix[j * n + k] * matrix[j * n + k];

        if (! (diagonal > 0.0))
            throw std::runtime_error ("design matrix is not positive definite");

        matrix[j * n + j] = std::sqrt (diagonal);

        for (size_t i = j + 1; i < n; ++i)
        {
            auto sum = matrix[i * n + j];

            for (size_t k = 0; k < j; ++k)
                sum -= matrix[i * n + k] * matrix[j * n + k];

            matrix[i * n + j] = sum / matrix[j * n + j];
        }
    }

    for (size_t i = 0; i < n; ++i)
    {
        for (size_t k = 0; k < i; ++k)
            rhs[i] -= matrix[i * n + k] * rhs[k];

        rhs[i] /= matrix[i * n + i];
    }

    for (size_t i = n; i-- > 0;)
    {
        for (size_t k = i + 1; k < n; ++k)
            rhs[i] -= matrix[k * n + i] * rhs[k];

        rhs[i] /= matrix[i * n + i];
    }

    return rhs;
}
}

std::vector<double> design (const TargetResponse& target)
{
    const auto grid = gridFor (target);
    const auto centre = (int) std::lround (target.delay);

    std::vector<int> freeTaps;
    std::vector<double> taps ((size_t) target.numTaps, 0.0);

    for (int n = 0; n < target.numTaps; ++n)
    {
        const auto offset = n - centre;

        if (target.nyquist && offset == 0)
            taps[(size_t) n] = 0.5;
        else if (! (target.nyquist && offset % 2 == 0))
            freeTaps.push_back (n);
    }

    const auto numFree = freeTaps.size();
    std::vector<double> lawsonWeights (grid.size(), 1.0 / (double) grid.size());

    // With the fixed taps' response taken from the desired one, each pass solves
    // the weighted least-squares problem, whose matrix is Toeplitz in the tap
    // distance, then weights each point by its error, which drives the largest
    // weighted errors down until they are all equal.
    for (int pass = 0; pass < 400; ++pass)
    {
        std::vector<double> byDistance ((size_t) target.numTaps, 0.0);
        std::vector<double> rhs (numFree, 0.0);

        for (size_t i = 0; i < grid.size(); ++i)
        {
            const auto& point = grid[i];
            const auto v = lawsonWeights[i] * point.weight * point.weight;
            const auto shortfall = desiredAt (target, point.gain, point.frequency) - responseAt (taps, point.frequency);

            for (int d = 0; d < target.numTaps; ++d)
                byDistance[(size_t) d] += v * std::cos (twoPi * point.frequency * d);

            for (size_t k = 0; k < numFree; ++k)
                rhs[k] += v * std::real (shortfall * std::polar (1.0, twoPi * point.frequency * freeTaps[k]));
        }

        std::vector<double> matrix (numFree * numFree);

        for (size_t r = 0; r < numFree; ++r)
            for (size_t c = 0; c < numFree; ++c)
                matrix[r * numFree + c] = byDistance[(size_t) std::abs (freeTaps[r] - freeTaps[c])];

        // A little ridge keeps the solution bounded in the bands that are not specified.
        for (size_t r = 0; r < numFree; ++r)
            matrix[r * numFree + r] += 1.0e-13 * byDistance[0];

        const auto solution = solve (matrix, rhs);
        auto trial = taps;

        for (size_t k = 0; k < numFree; ++k)
            trial[(size_t) freeTaps[k]] = solution[k];

        double sum = 0.0;

        for (size_t i = 0; i < grid.size(); ++i)
        {
            const auto& point = grid[i];
            const auto error = std::abs (responseAt (trial, point.frequency) - desiredAt (target, point.gain, point.frequency));
            lawsonWeights[i] *= point.weight * error;
            sum += lawsonWeights[i];
        }

        for (auto& w : lawsonWeights)
            w /= sum;

        if (pass == 399)
            taps = trial;
    }

    return taps;
}

double worstErrorDb (const std::vector<double>& taps, const TargetResponse& target, const Band& band)
{
    double worst = 0.0;

    for (int i = 0; i <= 4000; ++i)
    {
        const auto f = band.from + (band.to - band.from) * i / 4000.0;
        worst = std::max (worst, std::abs (responseAt (taps, f) - desiredAt (target, band.gain, f)));
    }

    return 20.0 * std::log10 (worst);
}
}
