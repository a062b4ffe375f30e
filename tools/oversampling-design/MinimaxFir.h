#pragma once

#include <complex>
#include <vector>

// An FIR filter designed for the smallest largest weighted error against a
// desired response of constant delay, H(f) ~ gain(f) exp(-j 2 pi f delay) in
// each band, by Lawson's iteratively reweighted least squares, in double.
// Frequencies are in cycles per sample of the filter's own rate.
namespace MinimaxFir
{
struct Band
{
    double from, to;              // edges, 0 to 0.5
    double gain;                  // 1 in a passband, 0 in a stopband; in a bounded band, the largest gain allowed
    double weight;                // how much an error here counts
    bool bounded = false;         // any response of at most that gain, in any phase, is exact
};

struct TargetResponse
{
    int numTaps;
    double delay;               // the group delay aimed at, in samples
    std::vector<Band> bands;
    bool nyquist = false;       // every second tap from the delay on is zero and the middle one is 1/2
};

std::vector<double> design (const TargetResponse&);

std::complex<double> responseAt (const std::vector<double>& taps, double frequency);

// The largest deviation from the desired response over a band, in dB.
double worstErrorDb (const std::vector<double>& taps, const TargetResponse&, const Band&);
}
