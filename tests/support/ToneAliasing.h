#pragma once

#include "DeviceUnderTest.h"
#include "Fft.h"
#include "ToneGrid.h"

#include <cmath>
#include <complex>
#include <vector>

// How much a device aliases one tone of the grid (ToneGrid): its steady output
// over the analysis length, through a plain FFT (the output is periodic in
// it, so every component is one bin and no window is needed). Legitimate are
// DC and the tone's harmonics below Nyquist; every other bin is an alias (or
// noise), relative to the fundamental's bin, in dBc, the strongest one landing
// at or below the band edge (20 kHz) and the strongest above it, each with
// where it lands. The method's floor: a tone rounded to float measures about
// -190 dBc in a bin.
namespace ToneAliasing
{
constexpr int warmUp = 8192;
constexpr double bandEdgeHz = 20000.0;

struct Alias
{
    double dbc = -400.0, hz = 0.0;
};

struct Figures
{
    Alias inBand, aboveBand;
    double totalDbc = -400.0;    // every aliased bin together
};

inline double decibels (double powerRatio)
{
    return 10.0 * std::log10 (std::max (powerRatio, 1.0e-40));
}

// steadyState: ToneGrid::analysisLength samples of output.
inline Figures measure (const std::vector<float>& steadyState, const ToneGrid::Tone& tone, double bandEdge = bandEdgeHz)
{
    constexpr int length = ToneGrid::analysisLength;
    std::vector<std::complex<double>> spectrum (steadyState.begin(), steadyState.end());
    Fft::transform (spectrum);

    std::vector<bool> legitimate (length / 2 + 1, false);
    legitimate[0] = true;

    for (long long bin = tone.bin; bin <= length / 2; bin += tone.bin)
        legitimate[(size_t) bin] = true;

    const auto reference = std::norm (spectrum[(size_t) tone.bin]);
    Figures figures;
    double total = 0.0;

    for (int bin = 1; bin <= length / 2; ++bin)
    {
        if (legitimate[(size_t) bin])
            continue;

        const auto power = std::norm (spectrum[(size_t) bin]);
        const auto hz = bin * tone.sampleRate / length;
        auto& strongest = hz <= bandEdge ? figures.inBand : figures.aboveBand;
        total += power;

        if (decibels (power / reference) > strongest.dbc)
            strongest = { decibels (power / reference), hz };
    }

    figures.totalDbc = decibels (total / reference);
    return figures;
}

// The worse of two figures, each part on its own.
inline Figures worse (const Figures& a, const Figures& b)
{
    return { a.inBand.dbc >= b.inBand.dbc ? a.inBand : b.inBand, a.aboveBand.dbc >= b.aboveBand.dbc ? a.aboveBand : b.aboveBand,
             std::max (a.totalDbc, b.totalDbc) };
}

// The tone (amplitude 0.5 unless told) in both channels through the device,
// after a warm-up; the worse channel.
inline Figures ofDevice (const StereoProcess& process, int maximumBlockLength, const ToneGrid::Tone& tone, double amplitude = 0.5,
                         double bandEdge = bandEdgeHz)
{
    const auto output = throughDevice (process, bothChannels (ToneGrid::signal (tone, warmUp, amplitude)), maximumBlockLength);
    auto steady = [] (const std::vector<float>& channel) { return std::vector<float> (channel.begin() + warmUp, channel.end()); };
    return worse (measure (steady (output.left), tone, bandEdge), measure (steady (output.right), tone, bandEdge));
}
}
