#pragma once

#include <vector>

// A band-limited interpolator of a sampled signal and of its first
// derivatives: the value at sample k + d (d in [0, 1]) is the sum over taps j
// of sample k + j times a polynomial in d - 1/2. Designed by least squares so
// that on every sinusoid up to the band edge the value and each derivative
// match those of the sinusoid, the error of derivative q measured relative to
// (2 pi band)^q, equally weighted.
struct FractionalInterpolator
{
    struct Goals
    {
        int firstTap, numTaps, degree, highestDerivative;
        double bandEdge;   // cycles per sample
    };

    explicit FractionalInterpolator (const Goals&);

    Goals goals;
    std::vector<std::vector<double>> coefficients;   // [tap - firstTap][power of d - 1/2]

    // The largest relative error of a derivative (0: the value) over the band, in dB.
    double worstErrorDb (int derivative) const;
};
