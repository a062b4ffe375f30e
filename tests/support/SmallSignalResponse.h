#pragma once

#include "DeviceUnderTest.h"
#include "Fft.h"

#include <cmath>
#include <complex>
#include <vector>

// A device's linear response, measured where it is linear: an impulse small
// enough that nothing clips (0.25 unless told, for a device whose ceiling is
// at full scale), +a in the left channel and -a in the right, after silence.
// From it: the magnitude in dB and the phase's deviation from a pure delay of
// the device's reported latency, in degrees, over the band (20 Hz to 20 kHz),
// and the largest gain anywhere up to Nyquist. The response is read on a
// 65,536-point FFT, so its spacing is below 3 Hz at every rate up to 192 kHz.
namespace SmallSignalResponse
{
constexpr int responseLength = 65536;
constexpr int silenceBefore = 1024;
constexpr double lowestHz = 20.0, highestHz = 20000.0;

// The impulse responses of both channels, responseLength samples from the
// impulse on, divided by the impulse's height.
inline Stereo impulseResponses (const StereoProcess& process, int maximumBlockLength, double amplitude = 0.25)
{
    Stereo impulse { std::vector<float> (silenceBefore + responseLength), std::vector<float> (silenceBefore + responseLength) };
    impulse.left[silenceBefore] = (float) amplitude;
    impulse.right[silenceBefore] = (float) -amplitude;
    const auto output = throughDevice (process, impulse, maximumBlockLength);

    Stereo responses { std::vector<float> (responseLength), std::vector<float> (responseLength) };

    for (int n = 0; n < responseLength; ++n)
    {
        responses.left[(size_t) n] = (float) (output.left[(size_t) (silenceBefore + n)] / amplitude);
        responses.right[(size_t) n] = (float) (output.right[(size_t) (silenceBefore + n)] / -amplitude);
    }

    return responses;
}

struct AtFrequency
{
    double value, hz;
};

struct Figures
{
    AtFrequency lowestDb { 1000.0, 0.0 }, highestDb { -1000.0, 0.0 };   // over the band
    AtFrequency largestPhaseDeviationDegrees { 0.0, 0.0 };              // over the band, by magnitude, with its sign
    AtFrequency highestDbToNyquist { -1000.0, 0.0 };

    // The largest distance from 0 dB over the band.
    double largestMagnitudeDeviationDb() const noexcept { return std::max (highestDb.value, -lowestDb.value); }
};

inline Figures figuresOf (const std::vector<float>& impulseResponse, double sampleRate, double latency, double bandLow = lowestHz,
                          double bandHigh = highestHz)
{
    const auto spectrum = Fft::ofReal (std::vector<double> (impulseResponse.begin(), impulseResponse.end()), responseLength);
    constexpr double pi = 3.14159265358979323846;
    Figures figures;
    double unwrapped = 0.0, previous = 0.0;

    for (int bin = 1; bin <= responseLength / 2; ++bin)
    {
        const auto hz = bin * sampleRate / responseLength;
        const auto response = spectrum[(size_t) bin];
        const auto db = 20.0 * std::log10 (std::max (std::abs (response), 1.0e-20));

        // The phase after the pure delay is taken away, unwrapped from DC up.
        const auto phase = std::arg (response * std::polar (1.0, 2.0 * pi * bin * latency / responseLength));
        unwrapped += std::remainder (phase - previous, 2.0 * pi);
        previous = phase;

        if (db > figures.highestDbToNyquist.value)
            figures.highestDbToNyquist = { db, hz };

        if (hz < bandLow || hz > bandHigh)
            continue;

        if (db > figures.highestDb.value)
            figures.highestDb = { db, hz };

        if (db < figures.lowestDb.value)
            figures.lowestDb = { db, hz };

        const auto degrees = unwrapped * 180.0 / pi;

        if (std::abs (degrees) > std::abs (figures.largestPhaseDeviationDegrees.value))
            figures.largestPhaseDeviationDegrees = { degrees, hz };
    }

    return figures;
}

// The worse of two channels' figures, each part on its own.
inline Figures worse (const Figures& a, const Figures& b)
{
    Figures w;
    w.lowestDb = a.lowestDb.value <= b.lowestDb.value ? a.lowestDb : b.lowestDb;
    w.highestDb = a.highestDb.value >= b.highestDb.value ? a.highestDb : b.highestDb;
    w.highestDbToNyquist = a.highestDbToNyquist.value >= b.highestDbToNyquist.value ? a.highestDbToNyquist : b.highestDbToNyquist;
    w.largestPhaseDeviationDegrees = std::abs (a.largestPhaseDeviationDegrees.value) >= std::abs (b.largestPhaseDeviationDegrees.value)
                                         ? a.largestPhaseDeviationDegrees : b.largestPhaseDeviationDegrees;
    return w;
}

// Both channels' impulse responses through the device, and the worse figures.
inline Figures ofDevice (const StereoProcess& process, const DeviceSetup& setup, double amplitude = 0.25)
{
    const auto responses = impulseResponses (process, setup.maximumBlockLength, amplitude);
    return worse (figuresOf (responses.left, setup.sampleRate, setup.latency), figuresOf (responses.right, setup.sampleRate, setup.latency));
}
}
