#include "KaiserSinc.h"

#include <cmath>

double besselI0 (double x)
{
    double sum = 1.0, term = 1.0;

    for (int k = 1; k < 200 && term > 1.0e-20 * sum; ++k)
    {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }

    return sum;
}

double KaiserSinc::operator() (double t) const
{
    if (std::abs (t) >= halfWidth)
        return 0.0;

    const double pi = std::acos (-1.0);
    const auto ratio = t / halfWidth;
    const auto window = besselI0 (beta * std::sqrt (1.0 - ratio * ratio)) / besselI0 (beta);
    const auto sinc = t == 0.0 ? 1.0 : std::sin (pi * t) / (pi * t);
    return sinc * window;
}
