#pragma once

#include "WindowedSinc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// The ideal band-limited hard clip, in double precision, as the oracle the
// oversampled clipper is measured against: the samples stand for the
// band-limited signal x (t) through them (WindowedSinc, band edge Nyquist);
// that is clipped at +-c in continuous time and band-limited again by the same
// kernel, with no delay; outside the signal is silence.
//
// The result is the band-limited x less the band-limited residue r = x -
// clip (x), nonzero only where x is past the ceiling: (g * g * x) (n) - R (n),
// with R (n) = integral r (t) g (n - t) dt. g * g passes the band below the
// kernel's edge exactly as x comes, so a signal within the ceiling comes out
// as it went in (to 1e-7); near Nyquist it is the kernel's band edge twice,
// as everything the clip makes is once. The integral is the sum over
// x's values every 1/64 sample (the trapezoid rule, exact for a smooth
// integrand of this band) plus, at every crossing of the ceiling, where r's
// derivatives jump, the Euler-Maclaurin terms of that jump:
//     sum over k of (-1)^k / k! h^k B_k (frac (a / h)) [f^(k-1)] (a),
// for f (t) = r (t) g (n - t), a crossing at a, steps of h and the Bernoulli
// polynomials B_k, to k = 5. Each order is about 30 dB below the one before;
// without them the plain 64x clip of a 10 kHz tone 12 dB past the ceiling is
// wrong by -85 dB (a 20 kHz one by -76), with them it is within -165 dB of
// the analytic clip.
// Crossings are found on the 8-point polynomial through the 64x values
// around them (accurate to 1e-11 for this band), checked at 16 points between
// each pair of values near the ceiling, so an excursion past it between two
// of them is found too.
namespace BandLimitedClip
{
constexpr int steps = WindowedSinc::tableSteps;   // 64 values per sample
constexpr double step = 1.0 / steps;

// The 8-point polynomial through values at v = -3.5 .. 3.5 (the interval
// [-0.5, 0.5] in the middle) as coefficients of v^0 .. v^7.
class LocalPolynomial
{
public:
    LocalPolynomial()
    {
        for (int i = 0; i < 8; ++i)
        {
            std::array<double, 8> basis { 1.0 };   // the Lagrange basis polynomial of node i
            double denominator = 1.0;
            int degree = 0;

            for (int j = 0; j < 8; ++j)
            {
                if (j == i)
                    continue;

                const auto node = j - 3.5;
                denominator *= (i - 3.5) - node;

                for (int k = ++degree; k >= 0; --k)
                    basis[(size_t) k] = (k > 0 ? basis[(size_t) (k - 1)] : 0.0) - node * basis[(size_t) k];
            }

            for (int k = 0; k < 8; ++k)
                fromValues[(size_t) k][(size_t) i] = basis[(size_t) k] / denominator;
        }
    }

    std::array<double, 8> coefficients (const double* values) const noexcept
    {
        std::array<double, 8> c {};

        for (int k = 0; k < 8; ++k)
            for (int i = 0; i < 8; ++i)
                c[(size_t) k] += fromValues[(size_t) k][(size_t) i] * values[i];

        return c;
    }

    // The d-th derivative at v.
    static double derivative (const std::array<double, 8>& c, double v, int d) noexcept
    {
        double sum = 0.0;

        for (int k = 7; k >= d; --k)
        {
            double falling = 1.0;

            for (int i = 0; i < d; ++i)
                falling *= (double) (k - i);

            sum = sum * v + c[(size_t) k] * falling;
        }

        return sum;
    }

private:
    std::array<std::array<double, 8>, 8> fromValues {};
};

inline double bernoulli (int k, double x)
{
    switch (k)
    {
        case 2: return x * x - x + 1.0 / 6.0;
        case 3: return x * (x * (x - 1.5) + 0.5);
        case 4: return x * x * (x * (x - 2.0) + 1.0) - 1.0 / 30.0;
        default: return x * (x * x * (x * (x - 2.5) + 5.0 / 3.0) - 1.0 / 6.0);
    }
}

struct Crossing
{
    double time;                       // in samples
    std::array<double, 5> jumps;       // of r's derivatives 1 to 4 (index 1 .. 4), per sample^k
};

// The kernel's taps for each of the 64 fractions of a sample (WindowedSinc::Kernel::phaseTaps).
inline const std::vector<std::vector<double>>& phaseTable()
{
    static const auto phases = []
    {
        std::vector<std::vector<double>> taps;

        for (int p = 0; p < steps; ++p)
            taps.push_back (WindowedSinc::kernel().phaseTaps (p));

        return taps;
    }();

    return phases;
}

// (g * g) (j) for j = 0 .. 2 halfWidth (it is even), by the trapezoid rule
// over the 64 values per sample, exact for a kernel of this band.
inline const std::vector<double>& kernelAutocorrelation()
{
    static const auto correlation = []
    {
        constexpr int width = WindowedSinc::halfWidth;
        const auto& phases = phaseTable();
        std::vector<double> a (2 * width + 1, 0.0);

        // g (q + p / 64) = taps (p)[q + width] for q = -width .. width - 1.
        for (int j = 0; j <= 2 * width; ++j)
            for (int p = 0; p < steps; ++p)
                for (int q = std::max (-width, j - width); q < width && q - j < width; ++q)
                    a[(size_t) j] += step * phases[(size_t) p][(size_t) (q + width)] * phases[(size_t) p][(size_t) (q - j + width)];

        return a;
    }();

    return correlation;
}

// x's values every 1/64 sample over [firstStep, endStep), from its samples.
inline std::vector<double> oversampled (const std::vector<double>& x, long long firstStep, long long endStep)
{
    const auto& phases = phaseTable();
    constexpr int width = WindowedSinc::halfWidth;
    const auto size = (long long) x.size();
    std::vector<double> values ((size_t) (endStep - firstStep));

    for (auto m = firstStep; m < endStep; ++m)
    {
        const auto q = (long long) std::floor ((double) m / steps);
        const auto& taps = phases[(size_t) (m - q * steps)];
        double sum = 0.0;

        // x (q + p / 64) = sum over j of x[q - j] taps[j + width]
        const auto jFirst = std::max ((long long) -width, q - size + 1), jEnd = std::min ((long long) width, q + 1);

        for (auto j = jFirst; j < jEnd; ++j)
            sum += x[(size_t) (q - j)] * taps[(size_t) (j + width)];

        values[(size_t) (m - firstStep)] = sum;
    }

    return values;
}

// The crossings of +-ceiling in the interval between values[i] and
// values[i + 1] (values[i - 3 .. i + 4] must exist), at time start + i steps.
inline void findCrossings (const std::vector<double>& values, size_t i, double start, double ceiling, double margin,
                           std::vector<Crossing>& crossings)
{
    static const LocalPolynomial polynomial;
    std::array<double, 8> c {};
    bool haveCoefficients = false;

    for (const auto level : { ceiling, -ceiling })
    {
        const auto a = values[i] - level, b = values[i + 1] - level;

        if (a * b > 0.0 && std::min (std::abs (a), std::abs (b)) > margin)
            continue;

        if (! haveCoefficients)
        {
            c = polynomial.coefficients (&values[i - 3]);
            haveCoefficients = true;
        }

        // Sign changes of p (v) - level at 17 points over v in [-0.5, 0.5].
        constexpr int points = 16;
        auto previous = a;

        for (int s = 1; s <= points; ++s)
        {
            auto low = -0.5 + (s - 1.0) / points, high = -0.5 + (double) s / points;
            const auto current = s == points ? b : LocalPolynomial::derivative (c, high, 0) - level;

            if ((previous >= 0.0) == (current >= 0.0))
            {
                previous = current;
                continue;
            }

            // Bisection, then Newton's method, on the polynomial.
            const auto rising = current > previous;
            auto v = low;

            for (int iteration = 0; iteration < 30; ++iteration)
            {
                v = 0.5 * (low + high);
                ((LocalPolynomial::derivative (c, v, 0) - level >= 0.0) == rising ? high : low) = v;
            }

            for (int iteration = 0; iteration < 3; ++iteration)
                v -= (LocalPolynomial::derivative (c, v, 0) - level) / LocalPolynomial::derivative (c, v, 1);

            // r is nonzero after the crossing when x rises past +c or falls past -c.
            const auto entering = rising == (level > 0.0);
            Crossing crossing { start + ((double) i + 0.5 + v) * step, {} };
            double scale = 1.0;

            for (int d = 1; d <= 4; ++d)
            {
                scale *= steps;
                crossing.jumps[(size_t) d] = (entering ? 1.0 : -1.0) * LocalPolynomial::derivative (c, v, d) * scale;
            }

            crossings.push_back (crossing);
            previous = current;
        }
    }
}

// The Euler-Maclaurin terms of one crossing, added to R.
inline void addCrossingTerms (const Crossing& crossing, std::vector<double>& residue)
{
    const auto& kernel = WindowedSinc::kernel();
    constexpr int width = WindowedSinc::halfWidth;
    const auto position = crossing.time * steps;
    const auto fraction = position - std::floor (position);
    std::array<double, 6> weights {};   // (-1)^k / k! h^k B_k (fraction)
    double factorial = 1.0, power = 1.0;

    for (int k = 1; k <= 5; ++k)
    {
        factorial *= k;
        power *= step;

        if (k >= 2)
            weights[(size_t) k] = ((k % 2 == 0) ? 1.0 : -1.0) / factorial * power * bernoulli (k, fraction);
    }

    const auto first = std::max (0LL, (long long) std::ceil (crossing.time - width));
    const auto end = std::min ((long long) residue.size(), (long long) std::floor (crossing.time + width) + 1);
    constexpr double binomial[5][5] = { { 1 }, { 1, 1 }, { 1, 2, 1 }, { 1, 3, 3, 1 }, { 1, 4, 6, 4, 1 } };

    for (auto n = first; n < end; ++n)
    {
        // d^i/dt^i of g (n - t) is (-1)^i g^(i) (n - t).
        std::array<double, 4> g {};

        for (int i = 0; i < 4; ++i)
            g[(size_t) i] = ((i % 2 == 0) ? 1.0 : -1.0) * kernel.derivative ((double) n - crossing.time, i);

        double sum = 0.0;

        for (int k = 2; k <= 5; ++k)
        {
            // The jump of f^(k - 1) = sum over i of C (k - 1, i) r^(i) (d/dt)^(k - 1 - i) g (n - t).
            double jump = 0.0;

            for (int i = 1; i <= k - 1; ++i)
                jump += binomial[k - 1][i] * crossing.jumps[(size_t) i] * g[(size_t) (k - 1 - i)];

            sum += weights[(size_t) k] * jump;
        }

        residue[(size_t) n] += sum;
    }
}

// The band-limited clip of x at +-ceiling, one output per input sample.
inline std::vector<double> clip (const std::vector<double>& x, double ceiling)
{
    constexpr int width = WindowedSinc::halfWidth;
    constexpr long long block = 2048;   // samples per block of 64x values
    const auto& phases = phaseTable();
    const auto size = (long long) x.size();
    auto largest = 0.0;

    for (const auto sample : x)
        largest = std::max (largest, std::abs (sample));

    // Between two values the polynomial strays from their chord by at most
    // h^2 / 8 max |x''| <= 3.1e-4 max |x| for this band (x's largest value, up
    // to the inter-sample peaks, is bounded by a few times its largest sample).
    const auto margin = 2.0e-3 * largest;
    std::vector<double> residue ((size_t) size, 0.0);
    std::vector<Crossing> crossings;

    // The output extends the kernel's width past both ends, but clipped
    // values there are dropped with the silence around.
    for (long long blockStart = -width; blockStart < size + width; blockStart += block)
    {
        const auto blockEnd = std::min (blockStart + block, size + width);
        const auto values = oversampled (x, blockStart * steps - 4, blockEnd * steps + 5);
        const auto start = (double) blockStart - 4.0 * step;   // the time of values[0]

        for (auto m = blockStart * steps; m < blockEnd * steps; ++m)
        {
            const auto i = (size_t) (m - blockStart * steps + 4);
            const auto value = values[i];
            const auto excess = value - std::clamp (value, -ceiling, ceiling);

            findCrossings (values, i, start, ceiling, margin, crossings);

            if (excess == 0.0)
                continue;

            // The trapezoid sum: R (n) += h r_m g (n - m h) for the outputs in
            // reach, g (n - q - p / 64) = g (q - n + p / 64) = taps (p)[q - n + width].
            const auto q = (long long) std::floor ((double) m / steps);
            const auto& taps = phases[(size_t) (m - q * steps)];
            const auto nFirst = std::max (0LL, q - width + 1), nEnd = std::min (size, q + width + 1);

            for (auto n = nFirst; n < nEnd; ++n)
                residue[(size_t) n] += step * excess * taps[(size_t) (q - n + width)];
        }
    }

    for (const auto& crossing : crossings)
        addCrossingTerms (crossing, residue);

    const auto& correlation = kernelAutocorrelation();
    std::vector<double> clipped ((size_t) size);

    for (long long n = 0; n < size; ++n)
    {
        double bandLimited = 0.0;

        for (auto j = std::max (-2LL * width, n - size + 1); j <= std::min (2LL * width, n); ++j)
            bandLimited += correlation[(size_t) std::abs (j)] * x[(size_t) (n - j)];

        clipped[(size_t) n] = bandLimited - residue[(size_t) n];
    }

    return clipped;
}
}
