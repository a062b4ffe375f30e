#pragma once

#include "KaiserSinc.h"

// The band-limiting kernel of a clipped signal's corners, in samples of the
// oversampled rate: a Kaiser-windowed sinc scaled to unit area. Its spectrum is
// flat at 0 Hz to the second derivative (no second moment), so the corrections
// of the jumps in slope, curvature and third derivative vanish outside it.
class CornerKernel
{
public:
    CornerKernel (double halfWidth, double beta);

    // The window parameter in [low, high] that leaves the kernel without a second moment.
    static double betaWithoutSecondMoment (double halfWidth, double low, double high);

    double halfWidth() const { return shape.halfWidth; }
    double operator() (double t) const { return shape (t) / area; }
    double secondMoment() const;

    // The band-limited corner of this order minus the plain one at time tau
    // after the corner: the kernel applied to t^order / order! for t > 0 (0
    // before), minus that function itself.
    double residual (int order, double tau) const;

private:
    KaiserSinc shape;
    double area;
};
