#include "support/BandLimitedClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr int length = 8192;

std::vector<double> sine (double cyclesPerSample, double amplitude)
{
    std::vector<double> x (length);

    for (int n = 0; n < length; ++n)
        x[(size_t) n] = amplitude * std::sin (2.0 * pi * cyclesPerSample * n);

    return x;
}

// The power of a - b over the middle (away from the silence around) relative to b's, in dB.
double differenceDb (const std::vector<double>& a, const std::vector<double>& b)
{
    double difference = 0.0, power = 0.0;

    for (int n = 1000; n < length - 1000; ++n)
    {
        difference += (a[(size_t) n] - b[(size_t) n]) * (a[(size_t) n] - b[(size_t) n]);
        power += b[(size_t) n] * b[(size_t) n];
    }

    return 10.0 * std::log10 (difference / power);
}
}

TEST (BandLimitedClip, SignalWithinTheCeilingPassesUnchanged)
{
    const auto x = sine (0.0317, 0.49);

    EXPECT_LT (differenceDb (BandLimitedClip::clip (x, 0.5), x), -150.0);
}

// A sine of amplitude A clipped at c is a Fourier series of odd harmonics,
// b_k = 4/pi (A/2 (sin ((k-1) a)/(k-1) - sin ((k+1) a)/(k+1)) + c cos (k a)/k),
// a = asin (c/A) (for k = 1 the first term is A/2 (a - sin (2a)/2)); the ideal
// band-limited clip keeps those below Nyquist. Tones whose harmonics stay off
// the kernel's band edge (0.474 to 0.526 of the rate), 12 dB past the ceiling.
TEST (BandLimitedClip, ClippedSineIsItsFourierSeriesBelowNyquist)
{
    const double amplitude = 2.0, ceiling = 0.5, alpha = std::asin (ceiling / amplitude);

    for (const auto cyclesPerSample : { 1500.0 / 48000.0, 10100.0 / 48000.0, 19900.0 / 48000.0, 0.0911 })
    {
        const auto clipped = BandLimitedClip::clip (sine (cyclesPerSample, amplitude), ceiling);
        std::vector<double> series (length, 0.0);

        for (int k = 1; k * cyclesPerSample < 0.5; k += 2)
        {
            const auto first = k == 1 ? 0.5 * (alpha - std::sin (2.0 * alpha) / 2.0)
                                      : 0.5 * (std::sin ((k - 1) * alpha) / (k - 1) - std::sin ((k + 1) * alpha) / (k + 1));
            const auto b = 4.0 / pi * (amplitude * first + ceiling * std::cos (k * alpha) / k);

            for (int n = 0; n < length; ++n)
                series[(size_t) n] += b * std::sin (2.0 * pi * k * cyclesPerSample * n);
        }

        EXPECT_LT (differenceDb (clipped, series), -160.0) << cyclesPerSample * 48000.0 << " Hz at 48 kHz";
    }
}

// Full-scale white noise 42 dB past the ceiling: the clip is close to a
// random square wave of +-c, and band-limiting it rings by a few dB, never
// by the 20 dB and more that a clip would make if its unclipped part were
// band-limited otherwise than its residue.
TEST (BandLimitedClip, HeavilyDrivenNoiseStaysNearTheCeiling)
{
    std::mt19937 random (42);
    std::uniform_real_distribution<double> sample (-1.0, 1.0);
    std::vector<double> x (length);

    for (auto& value : x)
        value = 16.0 * sample (random);

    const auto clipped = BandLimitedClip::clip (x, 0.126);
    double largest = 0.0;

    for (int n = 300; n < length - 300; ++n)
        largest = std::max (largest, std::abs (clipped[(size_t) n]));

    EXPECT_LT (20.0 * std::log10 (largest / 0.126), 6.0);
}
