#pragma once

#include "BandLimitedClip.h"
#include "DeviceUnderTest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// The true peak of a signal, in dB re full scale.
//
// meterDbtp is the meter of Recommendation ITU-R BS.1770-4 (10/2015), Annex 2
// ("Guidelines for accurate measurement of true-peak level"): the signal
// over-sampled 4 times by the interpolating FIR filter the annex gives (48
// taps, 12 per phase, its Table 1), the absolute value taken and the largest
// expressed in dBTP. The annex's attenuation by 12.04 dB before and the gain
// after are for fixed-point arithmetic and cancel in floating point, so they
// are left out. As the annex's table has them, the filter's phases pass DC
// at 1.0016 (phases 0 and 3) and 0.973 (1 and 2, -0.24 dB), a quarter of the
// rate at 0.998 and 1.026 (+0.22 dB), so the meter reads within about 0.25 dB.
//
// reconstructedPeakDb, for information: the signal reconstructed finely
// (factor values per sample, at most 64) by the long windowed sinc of the
// measurements, the samples themselves among them.
namespace TruePeak
{
constexpr int tapsPerPhase = 12;

// BS.1770-4 Annex 2, Table 1: phase k's taps, applied to x[n], x[n - 1], ...
constexpr std::array<std::array<double, tapsPerPhase>, 4> meterPhases { {
    { 0.0017089843750, 0.0109863281250, -0.0196533203125, 0.0332031250000, -0.0594482421875, 0.1373291015625,
      0.9721679687500, -0.1022949218750, 0.0476074218750, -0.0266113281250, 0.0148925781250, -0.0083007812500 },
    { -0.0291748046875, 0.0292968750000, -0.0517578125000, 0.0891113281250, -0.1665039062500, 0.4650878906250,
      0.7797851562500, -0.2003173828125, 0.1015625000000, -0.0582275390625, 0.0330810546875, -0.0189208984375 },
    { -0.0189208984375, 0.0330810546875, -0.0582275390625, 0.1015625000000, -0.2003173828125, 0.7797851562500,
      0.4650878906250, -0.1665039062500, 0.0891113281250, -0.0517578125000, 0.0292968750000, -0.0291748046875 },
    { -0.0083007812500, 0.0148925781250, -0.0266113281250, 0.0476074218750, -0.1022949218750, 0.9721679687500,
      0.1373291015625, -0.0594482421875, 0.0332031250000, -0.0196533203125, 0.0109863281250, 0.0017089843750 },
} };

inline double decibels (double peak)
{
    return 20.0 * std::log10 (std::max (peak, 1.0e-30));
}

inline double meterPeak (const std::vector<float>& samples)
{
    const auto size = (long long) samples.size();
    double largest = 0.0;

    // The filter's tail runs tapsPerPhase - 1 samples past the end, into silence.
    for (long long n = 0; n < size + tapsPerPhase - 1; ++n)
        for (const auto& taps : meterPhases)
        {
            double sum = 0.0;

            for (int j = 0; j < tapsPerPhase; ++j)
                if (n - j >= 0 && n - j < size)
                    sum += taps[(size_t) j] * samples[(size_t) (n - j)];

            largest = std::max (largest, std::abs (sum));
        }

    return largest;
}

inline double meterDbtp (const std::vector<float>& samples)
{
    return decibels (meterPeak (samples));
}

inline double meterDbtp (const Stereo& signal)
{
    return decibels (std::max (meterPeak (signal.left), meterPeak (signal.right)));
}

// The largest magnitude the reconstruction reaches over each sample's
// interval, from the sample to the next.
template <typename Sample>
std::vector<double> reconstructedMagnitudes (const std::vector<Sample>& samples, int factor = 8)
{
    const std::vector<double> x (samples.begin(), samples.end());
    const auto stride = BandLimitedClip::steps / factor;
    const auto& phases = BandLimitedClip::phaseTable();
    constexpr int width = WindowedSinc::halfWidth;
    const auto size = (long long) x.size();
    std::vector<double> magnitudes (x.size(), 0.0);

    for (long long q = 0; q < size; ++q)
        for (int p = 0; p < BandLimitedClip::steps; p += stride)
        {
            const auto& taps = phases[(size_t) p];
            double sum = 0.0;

            for (auto j = std::max ((long long) -width, q - size + 1); j < std::min ((long long) width, q + 1); ++j)
                sum += x[(size_t) (q - j)] * taps[(size_t) (j + width)];

            magnitudes[(size_t) q] = std::max (magnitudes[(size_t) q], std::abs (sum));
        }

    return magnitudes;
}

inline double reconstructedPeakDb (const std::vector<float>& samples, int factor = 8)
{
    const auto magnitudes = reconstructedMagnitudes (samples, factor);
    return decibels (magnitudes.empty() ? 0.0 : *std::max_element (magnitudes.begin(), magnitudes.end()));
}

inline double reconstructedPeakDb (const Stereo& signal, int factor = 8)
{
    return std::max (reconstructedPeakDb (signal.left, factor), reconstructedPeakDb (signal.right, factor));
}
}
