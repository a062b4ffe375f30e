#include "support/DriveComparison.h"
#include "support/NonlinearError.h"
#include "support/TruePeak.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
constexpr int length = 16384;

// Noise with a few tones, peaking near 0.5, driven 12 dB into a ceiling of 0.5.
Stereo musicLike()
{
    std::mt19937 random (28);
    std::normal_distribution<double> noise (0.0, 0.05);
    Stereo signal { std::vector<float> (length), std::vector<float> (length) };

    for (int n = 0; n < length; ++n)
    {
        const auto tones = 0.2 * std::sin (0.0571 * n) + 0.12 * std::sin (0.9313 * n) + 0.05 * std::sin (2.7183 * n);
        signal.left[(size_t) n] = (float) (tones + noise (random));
        signal.right[(size_t) n] = (float) (0.8 * tones + noise (random));
    }

    return signal;
}

const ClippingGains drive { 4.0f, 0.5f, 1.0f, 1.0f };

// The ideal through a known response: (0.2, 0.6, 0.2) after a delay, in float.
Stereo throughResponse (const IdealOutput& ideal, int delay, double scale = 1.0)
{
    const double taps[] = { 0.2, 0.6, 0.2 };
    Stereo output { std::vector<float> (ideal.size()), std::vector<float> (ideal.size()) };

    for (size_t n = 0; n < ideal.size(); ++n)
        for (size_t k = 0; k < 3; ++k)
            if (n >= (size_t) delay + k)
            {
                output.left[n] += (float) (scale * taps[k] * ideal.left[n - (size_t) delay - k]);
                output.right[n] += (float) (scale * taps[k] * ideal.right[n - (size_t) delay - k]);
            }

    return output;
}

std::vector<float> toFloat (const std::vector<double>& samples)
{
    return { samples.begin(), samples.end() };
}

std::vector<float> responseOf (int delay)
{
    std::vector<float> response (512, 0.0f);
    response[(size_t) delay] = 0.2f;
    response[(size_t) delay + 1] = 0.6f;
    response[(size_t) delay + 2] = 0.2f;
    return response;
}
}

// The ideal through the device's own response is no error (but rounding to
// float); an error proportional to the output reads as its proportion.
TEST (NonlinearError, CountsOnlyWhatTheResponseDoesNotExplain)
{
    const auto ideal = idealClip (musicLike(), drive);

    EXPECT_LT (NonlinearError::errorDb (throughResponse (ideal, 40), ideal, responseOf (40), 48000.0), -135.0);
    EXPECT_NEAR (NonlinearError::errorDb (throughResponse (ideal, 40, 1.0 + 1.0e-4), ideal, responseOf (40), 48000.0),
                 20.0 * std::log10 (1.0e-4 / (1.0 + 1.0e-4)), 0.01);
    EXPECT_GT (NonlinearError::errorDb (throughResponse (ideal, 41), ideal, responseOf (40), 48000.0), -20.0);
}

// Samples planted 6 dB above the ideal's neighbourhood are overshoots; lone
// ones (a pair side by side counts once) are spikes too, a loud stretch is
// not; the largest sets the peak. The ideal itself, delayed, has none.
TEST (DriveComparison, FindsPlantedOvershootsAndSpikes)
{
    const auto ideal = idealClip (musicLike(), drive);
    auto output = throughResponse (ideal, 30);
    const auto clean = DriveComparison::compare (output, ideal, 31, 0.5);

    EXPECT_EQ (clean.overshoots, 0);
    EXPECT_EQ (clean.spikes, 0);
    EXPECT_LT (clean.peakOverIdealDb(), 0.1);

    const auto idealPeak = std::pow (10.0, TruePeak::reconstructedPeakDb (toFloat (ideal.left)) / 20.0);

    for (const auto n : { 3000, 3001, 9000 })
        output.left[(size_t) n] = (float) (2.0 * idealPeak);

    output.right[12000] = (float) (-2.0 * idealPeak);

    for (size_t n = 6000; n < 6100; ++n)
        output.right[n] = (float) (n % 2 == 0 ? 2.0 * idealPeak : -2.0 * idealPeak);

    const auto spiky = DriveComparison::compare (output, ideal, 31, 0.5);
    EXPECT_EQ (spiky.overshoots, 4);
    EXPECT_EQ (spiky.spikes, 3);
    EXPECT_NEAR (spiky.peakOverIdealDb(), 6.02, 0.01);
}

// The peak the ideal reaches is its continuous one: a tone at a quarter of
// the rate whose samples fall halfway between its crests, at 0.71 of them,
// against an output at 0.8 of its crests reads -1.9 dB, not +1.1 dB.
TEST (DriveComparison, ComparesWithTheIdealsPeakBetweenItsSamples)
{
    constexpr int size = 4096;
    constexpr double pi = 3.14159265358979323846, crest = 0.5;
    IdealOutput ideal { std::vector<double> (size), std::vector<double> (size) };
    Stereo output { std::vector<float> (size), std::vector<float> (size) };

    for (int n = 0; n < size; ++n)
    {
        ideal.left[(size_t) n] = ideal.right[(size_t) n] = crest * std::sin (pi / 2.0 * n + pi / 4.0);
        output.left[(size_t) n] = output.right[(size_t) n] = (float) (0.8 * crest * std::sin (pi / 2.0 * n + pi / 2.0));
    }

    EXPECT_NEAR (DriveComparison::compare (output, ideal, 0, crest).peakOverIdealDb(), 20.0 * std::log10 (0.8), 0.01);
}
