#pragma once

#include <complex>
#include <vector>

// An in-place radix-2 FFT (forward: exp (-j 2 pi k n / N)) of a power-of-2
// length, in double precision; inverse = true gives the unscaled inverse.
namespace Fft
{
inline void transform (std::vector<std::complex<double>>& data, bool inverse = false)
{
    const auto size = data.size();

    for (size_t i = 1, j = 0; i < size; ++i)
    {
        auto bit = size >> 1;

        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;

        j ^= bit;

        if (i < j)
            std::swap (data[i], data[j]);
    }

    const auto sign = inverse ? 1.0 : -1.0;

    for (size_t length = 2; length <= size; length <<= 1)
    {
        // Twiddles from the angle of each k, not by repeated multiplication,
        // so that rounding does not build up over long transforms.
        for (size_t k = 0; k < length / 2; ++k)
        {
            const auto twiddle = std::polar (1.0, sign * 2.0 * 3.14159265358979323846 * (double) k / (double) length);

            for (size_t start = 0; start < size; start += length)
            {
                const auto odd = data[start + k + length / 2] * twiddle;
                data[start + k + length / 2] = data[start + k] - odd;
                data[start + k] += odd;
            }
        }
    }
}

// The spectrum of real samples, zero-padded to length (a power of 2).
inline std::vector<std::complex<double>> ofReal (const std::vector<double>& samples, size_t length)
{
    std::vector<std::complex<double>> data (length);

    for (size_t n = 0; n < samples.size() && n < length; ++n)
        data[n] = samples[n];

    transform (data);
    return data;
}
}
