#include "MinimaxFir.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace MinimaxFir
{
namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;
constexpr int numPasses = 1000;

struct GridPoint
{
    double frequency;
    const Band* band;
};

std::vector<GridPoint> gridFor (const TargetResponse& target)
{
    std::vector<GridPoint> grid;

    for (const auto& band : target.bands)
    {
        const auto count = std::max (8, (int) std::ceil ((band.to - band.from) * 40.0 * target.numTaps));

        for (int i = 0; i <= count; ++i)
            grid.push_back ({ band.from + (band.to - band.from) * i / count, &band });
    }

    return grid;
}

std::complex<double> delayAt (const TargetResponse& target, double frequency)
{
    return std::polar (1.0, -twoPi * frequency * target.delay);
}

// What a response should be at a point: in a bounded band the response
// itself, brought within the bound.
std::complex<double> desiredAt (const TargetResponse& target, const GridPoint& point, std::complex<double> response)
{
    if (! point.band->bounded)
        return point.band->gain * delayAt (target, point.frequency);

    const auto size = std::abs (response);
    return size > point.band->gain ? response * (point.band->gain / size) : response;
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

std::complex<double> responseAt (const std::vector<double>& taps, double frequency)
{
    std::complex<double> sum;

    for (size_t n = 0; n < taps.size(); ++n)
        sum += taps[n] * std::polar (1.0, -twoPi * frequency * (double) n);

    return sum;
}

std::vector<double> design (const TargetResponse& target)
{
    const auto grid = gridFor (target);
    const auto centre = (int) std::lround (target.delay);
    const auto numTaps = (size_t) target.numTaps;

    std::vector<int> freeTaps;
    std::vector<double> fixedTaps (numTaps, 0.0);

    for (int n = 0; n < target.numTaps; ++n)
    {
        const auto offset = n - centre;

        if (target.nyquist && offset == 0)
            fixedTaps[(size_t) n] = 0.5;
        else if (! (target.nyquist && offset % 2 == 0))
            freeTaps.push_back (n);
    }

    const auto numFree = freeTaps.size();

    // e^{-j 2 pi f n} for every grid point and free tap; the fixed taps' response.
    std::vector<std::complex<double>> exponentials (grid.size() * numFree), fixedResponse (grid.size());
    std::vector<double> cosines (grid.size() * numTaps);

    for (size_t i = 0; i < grid.size(); ++i)
    {
        for (size_t k = 0; k < numFree; ++k)
            exponentials[i * numFree + k] = std::polar (1.0, -twoPi * grid[i].frequency * freeTaps[k]);

        for (size_t d = 0; d < numTaps; ++d)
            cosines[i * numTaps + d] = std::cos (twoPi * grid[i].frequency * (double) d);

        fixedResponse[i] = responseAt (fixedTaps, grid[i].frequency);
    }

    std::vector<double> lawsonWeights (grid.size(), 1.0 / (double) grid.size()), solution (numFree, 0.0);
    std::vector<std::complex<double>> response (fixedResponse);

    // Each pass solves the weighted least-squares problem, whose matrix is
    // Toeplitz in the tap distance, then weights each point by its error,
    // which drives the largest weighted errors down until they are all equal.
    for (int pass = 0; pass < numPasses; ++pass)
    {
        std::vector<double> byDistance (numTaps, 0.0), rhs (numFree, 0.0);

        for (size_t i = 0; i < grid.size(); ++i)
        {
            const auto v = lawsonWeights[i] * grid[i].band->weight * grid[i].band->weight;
            const auto shortfall = desiredAt (target, grid[i], response[i]) - fixedResponse[i];

            for (size_t d = 0; d < numTaps; ++d)
                byDistance[d] += v * cosines[i * numTaps + d];

            for (size_t k = 0; k < numFree; ++k)
                rhs[k] += v * std::real (shortfall * std::conj (exponentials[i * numFree + k]));
        }

        std::vector<double> matrix (numFree * numFree);

        for (size_t r = 0; r < numFree; ++r)
            for (size_t c = 0; c < numFree; ++c)
                matrix[r * numFree + c] = byDistance[(size_t) std::abs (freeTaps[r] - freeTaps[c])];

        // A little ridge keeps the solution bounded where nothing is asked for.
        for (size_t r = 0; r < numFree; ++r)
            matrix[r * numFree + r] += 1.0e-13 * byDistance[0];

        solution = solve (matrix, rhs);
        std::vector<double> errors (grid.size());

        for (size_t i = 0; i < grid.size(); ++i)
        {
            auto trial = fixedResponse[i];

            for (size_t k = 0; k < numFree; ++k)
                trial += solution[k] * exponentials[i * numFree + k];

            response[i] = trial;
            errors[i] = grid[i].band->weight * std::abs (trial - desiredAt (target, grid[i], trial));
        }

        // A point whose error is momentarily nil (inside a bound) keeps a
        // little weight, so that it can pull back should it stray again.
        const auto floor = 1.0e-3 * *std::max_element (errors.begin(), errors.end());
        double sum = 0.0;

        for (size_t i = 0; i < grid.size(); ++i)
        {
            lawsonWeights[i] *= std::max (errors[i], floor);
            sum += lawsonWeights[i];
        }

        for (auto& w : lawsonWeights)
            w /= sum;
    }

    auto taps = fixedTaps;

    for (size_t k = 0; k < numFree; ++k)
        taps[(size_t) freeTaps[k]] = solution[k];

    return taps;
}

double worstErrorDb (const std::vector<double>& taps, const TargetResponse& target, const Band& band)
{
    double worst = 0.0;

    for (int i = 0; i <= 4000; ++i)
    {
        const auto f = band.from + (band.to - band.from) * i / 4000.0;
        worst = std::max (worst, std::abs (responseAt (taps, f) - band.gain * delayAt (target, f)));
    }

    return 20.0 * std::log10 (worst);
}
}
