#pragma once

#include <array>
#include <cmath>
#include <vector>

// A long Kaiser-windowed sinc, g (t) = sinc (t) w (t / halfWidth) with t in
// samples, in double precision: the interpolation and band-limiting kernel
// of the measurements. Its band edge is Nyquist; it passes 0 to 0.474 of the
// rate within 1e-7 and stops from 0.526 of it by about 150 dB (so at 44.1 kHz
// it is flat past 20 kHz and what folds below 20 kHz is 150 dB down), and
// g (k) = 0 at every whole k but 0, so what it interpolates passes through the
// samples. Its value and derivatives anywhere come from a table of Taylor
// coefficients every 1/64 sample, worked out exactly (series arithmetic).
namespace WindowedSinc
{
constexpr int halfWidth = 96;
constexpr double beta = 15.57;               // Kaiser's 0.1102 (A - 8.7) for A = 150 dB
constexpr int tableSteps = 64;               // table entries per sample
constexpr int order = 10;                    // Taylor coefficients kept per entry

using Jet = std::array<double, order + 1>;   // Taylor coefficients a_k = f^(k) / k!

inline Jet product (const Jet& a, const Jet& b)
{
    Jet p {};

    for (int i = 0; i <= order; ++i)
        for (int j = 0; i + j <= order; ++j)
            p[(size_t) (i + j)] += a[(size_t) i] * b[(size_t) j];

    return p;
}

// sinc (t) = sin (pi t) / (pi t) around t0.
inline Jet sincJet (double t0)
{
    constexpr double pi = 3.14159265358979323846;
    Jet jet {};

    if (std::abs (t0) < 0.5)
    {
        // From its power series about 0, p_n = (-1)^m pi^2m / (2m + 1)! for n = 2m, moved to t0.
        constexpr int terms = 48;
        std::array<double, terms> p {};
        double term = 1.0;

        for (int m = 0; 2 * m < terms; ++m)
        {
            p[(size_t) (2 * m)] = term;
            term *= -pi * pi / ((2.0 * m + 2.0) * (2.0 * m + 3.0));
        }

        for (int k = 0; k <= order; ++k)
        {
            double binomial = 1.0, sum = 0.0;   // C (n, k) t0^(n - k)

            for (int n = k; n < terms; ++n)
            {
                sum += p[(size_t) n] * binomial;
                binomial *= (double) (n + 1) / (double) (n + 1 - k) * t0;
            }

            jet[(size_t) k] = sum;
        }

        return jet;
    }

    // sin (pi t0 + pi e) / (pi t0 + pi e), dividing the numerator's series by
    // the two-term denominator.
    Jet numerator {};
    double factorial = 1.0;

    for (int k = 0; k <= order; ++k)
    {
        if (k > 0)
            factorial *= k;

        numerator[(size_t) k] = std::pow (pi, k) / factorial * std::sin (pi * t0 + k * pi / 2.0);
    }

    for (int k = 0; k <= order; ++k)
        jet[(size_t) k] = (numerator[(size_t) k] - (k > 0 ? pi * jet[(size_t) (k - 1)] : 0.0)) / (pi * t0);

    return jet;
}

// w (t / halfWidth) = I0 (beta sqrt (1 - (t / halfWidth)^2)) / I0 (beta) around t0,
// from I0 (2 sqrt u) = sum u^m / (m!)^2 with u = beta^2 (1 - (t / halfWidth)^2) / 4.
inline Jet windowJet (double t0)
{
    constexpr int terms = 60;
    const auto scale = beta * beta / 4.0, widthSquared = (double) halfWidth * halfWidth;
    Jet u {}, sum {};
    u[0] = scale * (1.0 - t0 * t0 / widthSquared);
    u[1] = scale * -2.0 * t0 / widthSquared;
    u[2] = scale * -1.0 / widthSquared;

    std::array<double, terms> coefficient {};
    coefficient[0] = 1.0;

    for (int m = 1; m < terms; ++m)
        coefficient[(size_t) m] = coefficient[(size_t) (m - 1)] / ((double) m * m);

    double atCentre = 0.0;

    for (int m = terms - 1; m >= 0; --m)
    {
        sum = product (sum, u);
        sum[0] += coefficient[(size_t) m];
        atCentre = atCentre * scale + coefficient[(size_t) m];
    }

    for (auto& c : sum)
        c /= atCentre;

    return sum;
}

inline Jet kernelJet (double t0)
{
    return std::abs (t0) >= halfWidth ? Jet {} : product (sincJet (t0), windowJet (t0));
}

class Kernel
{
public:
    Kernel()
    {
        for (int i = 0; i <= 2 * halfWidth * tableSteps; ++i)
            table.push_back (kernelJet ((double) (i - halfWidth * tableSteps) / tableSteps));
    }

    // g (t): exact at the table's points.
    double operator() (double t) const noexcept { return derivative (t, 0); }

    // The d-th derivative of g at t (d up to order).
    double derivative (double t, int d) const noexcept
    {
        if (std::abs (t) >= halfWidth)
            return 0.0;

        const auto index = (int) std::lround (t * tableSteps);
        const auto offset = t - (double) index / tableSteps;
        const auto& jet = table[(size_t) (index + halfWidth * tableSteps)];
        double sum = 0.0;

        for (int k = order; k >= d; --k)
        {
            double falling = 1.0;   // k! / (k - d)!

            for (int i = 0; i < d; ++i)
                falling *= (double) (k - i);

            sum = sum * offset + jet[(size_t) k] * falling;
        }

        return sum;
    }

    // The taps that interpolate at the fraction p / tableSteps after a sample:
    // taps (p)[j + halfWidth] = g (j + p / tableSteps) for j = -halfWidth ..
    // halfWidth - 1, so that x (q + p / tableSteps) = sum x[q - j] g (j + p / tableSteps).
    std::vector<double> phaseTaps (int p) const
    {
        std::vector<double> taps (2 * halfWidth);

        for (int j = -halfWidth; j < halfWidth; ++j)
            taps[(size_t) (j + halfWidth)] = table[(size_t) ((j + halfWidth) * tableSteps + p)][0];

        return taps;
    }

private:
    std::vector<Jet> table;
};

// One shared kernel: building it takes a few milliseconds.
inline const Kernel& kernel()
{
    static const Kernel shared;
    return shared;
}
}
