#pragma once

#include "DeviceUnderTest.h"
#include "WindowedSinc.h"

#include <cmath>
#include <vector>

// A signal taken to a higher sample rate by band-limited interpolation (the
// measurements' windowed sinc, evaluated where each new sample falls), in
// double precision. Only upwards: going down would need the kernel's band
// narrowed first.
namespace Resampling
{
inline std::vector<float> upTo (const std::vector<float>& samples, double fromRate, double toRate)
{
    const auto& kernel = WindowedSinc::kernel();
    constexpr int width = WindowedSinc::halfWidth;
    const auto ratio = fromRate / toRate;
    const auto size = (long long) samples.size();
    std::vector<float> resampled ((size_t) std::floor ((double) size / ratio));

    for (size_t n = 0; n < resampled.size(); ++n)
    {
        const auto t = (double) n * ratio;
        const auto centre = (long long) std::floor (t);
        double sum = 0.0;

        for (auto k = std::max (0LL, centre - width + 1); k <= std::min (size - 1, centre + width); ++k)
            sum += samples[(size_t) k] * kernel (t - (double) k);

        resampled[n] = (float) sum;
    }

    return resampled;
}

inline Stereo upTo (const Stereo& signal, double fromRate, double toRate)
{
    return { upTo (signal.left, fromRate, toRate), upTo (signal.right, fromRate, toRate) };
}
}
