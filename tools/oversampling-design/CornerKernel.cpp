#include "CornerKernel.h"

#include "Quadrature.h"

#include <algorithm>
#include <cmath>

CornerKernel::CornerKernel (double halfWidth, double beta)
    : shape { halfWidth, beta },
      area (integrate ([this] (double t) { return shape (t); }, -halfWidth, halfWidth))
{
}

double CornerKernel::secondMoment() const
{
    return integrate ([this] (double t) { return t * t * (*this) (t); }, -halfWidth(), halfWidth());
}

double CornerKernel::betaWithoutSecondMoment (double halfWidth, double low, double high)
{
    auto momentAt = [halfWidth] (double beta) { return CornerKernel (halfWidth, beta).secondMoment(); };
    auto lowMoment = momentAt (low);

    for (int i = 0; i < 200; ++i)
    {
        const auto middle = 0.5 * (low + high);
        const auto middleMoment = momentAt (middle);

        if ((middleMoment < 0.0) == (lowMoment < 0.0))
        {
            low = middle;
            lowMoment = middleMoment;
        }
        else
        {
            high = middle;
        }
    }

    return 0.5 * (low + high);
}

double CornerKernel::residual (int order, double tau) const
{
    double factorial = 1.0;

    for (int k = 2; k <= order; ++k)
        factorial *= k;

    const auto end = std::min (tau, halfWidth());
    const auto smoothed = end > -halfWidth()
                        ? integrate ([&] (double s) { return (*this) (s) * std::pow (tau - s, order); }, -halfWidth(), end) / factorial
                        : 0.0;
    const auto plain = tau > 0.0 ? std::pow (tau, order) / factorial : 0.0;
    return smoothed - plain;
}
