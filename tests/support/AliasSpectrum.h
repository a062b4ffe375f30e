#pragma once

#include "Fft.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

// How much a clipper aliases, measured on the steady state of its output.
//
// The output is windowed (4-term Blackman-Harris) and its 65,536-point FFT
// taken. What is legitimate (DC and the components the input's frequencies
// make below Nyquist) is first fitted to the output as sinusoids at their
// exact frequencies and taken away; everything left is aliasing (or noise).
// A component's power is the sum over the window's main lobe, 9 bins, so it
// does not depend on where the component falls between bins. The strongest
// aliased component is the largest such 9-bin sum over the residual, the
// total aliased power the residual's whole power; both relative to the power
// of a reference component (the fundamental), in dBc. Taking the legitimate
// components away first, rather than skipping bins around them, keeps the
// window's leakage from them out of the figures: the floor of the method is
// about -150 dBc for a component.
namespace AliasSpectrum
{
constexpr int fftLength = 65536;
constexpr double defaultSampleRate = 48000.0;
constexpr int mainLobeHalfWidth = 4;

struct Figures
{
    double strongestDbc, totalDbc, strongestHz;
};

inline double windowAt (int n)
{
    const auto phase = 2.0 * 3.14159265358979323846 * n / fftLength;
    return 0.35875 - 0.48829 * std::cos (phase) + 0.14128 * std::cos (2.0 * phase) - 0.01168 * std::cos (3.0 * phase);
}

// exp (j 2 pi f n / rate) for n = 0 .. fftLength - 1: a rotating phasor, set
// exactly again every 1,024 samples so that its rounding cannot build up.
inline std::vector<std::complex<double>> sinusoid (double hz, double sampleRate)
{
    const auto omega = 2.0 * 3.14159265358979323846 * hz / sampleRate;
    const auto step = std::polar (1.0, omega);
    std::vector<std::complex<double>> values (fftLength);
    std::complex<double> value;

    for (int n = 0; n < fftLength; ++n)
    {
        value = n % 1024 == 0 ? std::polar (1.0, omega * n) : value * step;
        values[(size_t) n] = value;
    }

    return values;
}

// The multiples of a frequency below Nyquist.
inline std::vector<double> harmonicsOf (double fundamental, double sampleRate = defaultSampleRate)
{
    std::vector<double> harmonics;

    for (auto f = fundamental; f < sampleRate / 2.0; f += fundamental)
        harmonics.push_back (f);

    return harmonics;
}

// steadyState: fftLength samples. legitimate: the frequencies (Hz) that are not
// aliases; reference: the one of them the figures are relative to. Aliases
// are looked for up to upToHz (at most Nyquist).
inline Figures measure (const std::vector<float>& steadyState, const std::vector<double>& legitimate, double reference,
                        double sampleRate = defaultSampleRate, double upToHz = std::numeric_limits<double>::infinity())
{
    std::vector<double> residual (steadyState.begin(), steadyState.end()), weights (fftLength);

    for (int n = 0; n < fftLength; ++n)
        weights[(size_t) n] = windowAt (n) * windowAt (n);

    // Weighted least squares, one component at a time; the components are so
    // far apart in frequency that two sweeps settle them.
    std::vector<double> frequencies { 0.0 };
    frequencies.insert (frequencies.end(), legitimate.begin(), legitimate.end());
    std::vector<std::complex<double>> amplitudes (frequencies.size());

    for (int sweep = 0; sweep < 2; ++sweep)
        for (size_t c = 0; c < frequencies.size(); ++c)
        {
            const auto basis = sinusoid (frequencies[c], sampleRate);
            std::complex<double> projection;
            double norm = 0.0;

            for (int n = 0; n < fftLength; ++n)
            {
                projection += weights[(size_t) n] * residual[(size_t) n] * std::conj (basis[(size_t) n]);
                norm += weights[(size_t) n] * (c == 0 ? 1.0 : 0.5);
            }

            const auto amplitude = projection / norm;
            amplitudes[c] += amplitude;

            for (int n = 0; n < fftLength; ++n)
                residual[(size_t) n] -= c == 0 ? amplitude.real() : std::real (amplitude * basis[(size_t) n]);
        }

    std::vector<std::complex<double>> spectrum (fftLength);
    double windowEnergy = 0.0;

    for (int n = 0; n < fftLength; ++n)
    {
        spectrum[(size_t) n] = windowAt (n) * residual[(size_t) n];
        windowEnergy += weights[(size_t) n];
    }

    Fft::transform (spectrum);

    const auto referenceIndex = (size_t) (std::find (frequencies.begin(), frequencies.end(), reference) - frequencies.begin());
    const auto referenceAmplitude = std::abs (amplitudes[std::min (referenceIndex, amplitudes.size() - 1)]);
    const auto referencePower = fftLength * referenceAmplitude * referenceAmplitude / 4.0 * windowEnergy;

    std::vector<double> power ((size_t) (std::min (upToHz, sampleRate / 2.0) * fftLength / sampleRate) + 1);

    for (size_t k = 0; k < power.size(); ++k)
        power[k] = std::norm (spectrum[k]);

    double total = 0.0, strongest = 0.0;
    size_t strongestBin = 0;

    for (size_t k = 0; k < power.size(); ++k)
    {
        total += power[k];
        double lobe = 0.0;

        for (auto j = (int) k - mainLobeHalfWidth; j <= (int) k + mainLobeHalfWidth; ++j)
            if (j >= 0 && j < (int) power.size())
                lobe += power[(size_t) j];

        if (lobe > strongest)
        {
            strongest = lobe;
            strongestBin = k;
        }
    }

    auto toDb = [referencePower] (double p) { return 10.0 * std::log10 (std::max (p, 1.0e-300) / referencePower); };
    return { toDb (strongest), toDb (total), (double) strongestBin * sampleRate / fftLength };
}
}
