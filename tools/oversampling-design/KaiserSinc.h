#pragma once

// sinc(t) = sin(pi t) / (pi t) under a Kaiser window of the given half-width:
// the ideal half-band low-pass, cut off at half the sampling rate, made short.
struct KaiserSinc
{
    double halfWidth, beta;

    double operator() (double t) const;
};

double besselI0 (double x);
