#pragma once

#include "DeviceUnderTest.h"
#include "Fft.h"

#include <algorithm>
#include <complex>
#include <vector>

// A signal with everything above a frequency taken out: one FFT over the whole
// of it (zero-padded to a power of 2), the bins above zeroed, and back.
namespace BrickWall
{
inline std::vector<float> below (const std::vector<float>& samples, double sampleRate, double highestHz)
{
    size_t length = 1;

    while (length < samples.size())
        length <<= 1;

    std::vector<std::complex<double>> spectrum (length);
    std::copy (samples.begin(), samples.end(), spectrum.begin());
    Fft::transform (spectrum);

    for (size_t bin = 0; bin < length; ++bin)
        if ((double) std::min (bin, length - bin) * sampleRate / (double) length > highestHz)
            spectrum[bin] = 0.0;

    Fft::transform (spectrum, true);
    std::vector<float> filtered (samples.size());

    for (size_t n = 0; n < filtered.size(); ++n)
        filtered[n] = (float) (spectrum[n].real() / (double) length);

    return filtered;
}

inline Stereo below (const Stereo& signal, double sampleRate, double highestHz)
{
    return { below (signal.left, sampleRate, highestHz), below (signal.right, sampleRate, highestHz) };
}
}
