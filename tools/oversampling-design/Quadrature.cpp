#include "Quadrature.h"

#include <array>
#include <cmath>

namespace
{
// Nodes and weights of the 20-point Gauss-Legendre rule on [-1, 1], worked out
// once by Newton's method on the Legendre polynomial.
struct GaussLegendre20
{
    std::array<double, 20> nodes {}, weights {};

    GaussLegendre20()
    {
        constexpr int n = 20;
        const double pi = std::acos (-1.0);

        for (int i = 0; i < n; ++i)
        {
            auto x = std::cos (pi * (i + 0.75) / (n + 0.5));
            double derivative = 1.0;

            for (int iteration = 0; iteration < 100; ++iteration)
            {
                double p0 = 1.0, p1 = x;

                for (int k = 2; k <= n; ++k)
                {
                    const auto p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                    p0 = p1;
                    p1 = p2;
                }

                derivative = n * (x * p1 - p0) / (x * x - 1.0);
                const auto step = p1 / derivative;
                x -= step;

                if (std::abs (step) < 1.0e-16)
                    break;
            }

            nodes[(size_t) i] = x;
            weights[(size_t) i] = 2.0 / ((1.0 - x * x) * derivative * derivative);
        }
    }
};
}

double integrate (const std::function<double (double)>& function, double from, double to)
{
    static const GaussLegendre20 rule;
    const auto pieces = std::max (1, (int) std::ceil (std::abs (to - from)));
    const auto width = (to - from) / pieces;
    double sum = 0.0;

    for (int piece = 0; piece < pieces; ++piece)
    {
        const auto middle = from + (piece + 0.5) * width;

        for (size_t i = 0; i < rule.nodes.size(); ++i)
            sum += rule.weights[i] * function (middle + 0.5 * width * rule.nodes[i]);
    }

    return 0.5 * width * sum;
}
