#pragma once

#include <vector>

// The band-limiting kernel of a clipped signal's corners, in samples of the
// oversampled rate: a Kaiser window times a sum of cosines, designed by least
// squares for a spectrum flat over the band that survives decimation and
// small where it would fold onto that band, with unit area and no second or
// fourth moment, so that the corrections of the jumps in the first five
// derivatives vanish outside it.
class CornerKernel
{
public:
    struct Goals
    {
        double halfWidth, beta;
        double passEdge, stopEdge;   // cycles per sample of the oversampled rate
    };

    explicit CornerKernel (const Goals&);

    const Goals& goals() const { return design; }
    double operator() (double t) const;

    // The spectrum at a frequency, in cycles per sample.
    double spectrumAt (double frequency) const;

    // The moment of this power.
    double moment (int power) const;

    // The band-limited corner of this order minus the plain one at time tau
    // after the corner: the kernel applied to t^order / order! for t > 0 (0
    // before), minus that function itself.
    double residual (int order, double tau) const;

private:
    double window (double t) const;

    Goals design;
    std::vector<double> frequencies, amplitudes;
};
