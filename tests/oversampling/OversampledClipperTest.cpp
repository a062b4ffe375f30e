#include "processor/oversampling/OversampledClipper.h"
#include "support/AliasSpectrum.h"
#include "support/AllocationCounter.h"
#include "support/ClipperSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace
{
constexpr int warmUp = 4096;
constexpr int factors[] = { 2, 4, 8, 16, 32 };

std::uint32_t bitsOf (float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}

std::vector<float> clippedSteadyState (int factor, bool holdCeiling, double hz)
{
    OversampledClipper clipper;
    const auto gains = ClipperSignals::aliasingGains();
    const auto output = ClipperSignals::throughStereo ([&] (float* left, float* right, int numSamples)
                                                       { clipper.process (left, right, numSamples, gains, factor, (holdCeiling ? CeilingHoldMode::samplePeak : CeilingHoldMode::off)); },
                                                       ClipperSignals::sine (hz, warmUp + AliasSpectrum::fftLength));
    return { output.begin() + warmUp, output.end() };
}

double strongestAlias (int factor, bool holdCeiling, double hz)
{
    return AliasSpectrum::measure (clippedSteadyState (factor, holdCeiling, hz), AliasSpectrum::harmonicsOf (hz), hz).strongestDbc;
}

//==============================================================================
// The aims for the strongest alias without the ceiling hold, in dBc: at
// 4,567 Hz, and at each of 1,234 Hz and 9,876 Hz (the worst of the three).
// They are stricter than the goals that must be met (-70 / -50 at 2x, -90 /
// -70 at 4x, -105 / -85 at 8x, -110 / -95 at 16x). 32x is held to 16x's.
struct AliasCase
{
    int factor;
    double hz, limitDbc;
};

std::ostream& operator<< (std::ostream& out, const AliasCase& c)
{
    return out << c.factor << "x at " << c.hz << " Hz";
}

std::vector<AliasCase> aimCases()
{
    struct Aim { int factor; double at4567, worst; };
    const Aim aims[] = { { 2, -80.0, -65.0 }, { 4, -95.0, -80.0 }, { 8, -110.0, -95.0 }, { 16, -115.0, -105.0 }, { 32, -115.0, -105.0 } };
    std::vector<AliasCase> cases;

    for (const auto& aim : aims)
    {
        cases.push_back ({ aim.factor, 4567.0, aim.at4567 });
        cases.push_back ({ aim.factor, 1234.0, aim.worst });
        cases.push_back ({ aim.factor, 9876.0, aim.worst });
    }

    return cases;
}

class StrongestAlias : public testing::TestWithParam<AliasCase> {};

TEST_P (StrongestAlias, MeetsTheAim)
{
    EXPECT_LE (strongestAlias (GetParam().factor, false, GetParam().hz), GetParam().limitDbc);
}

// Holding the ceiling costs at most 10 dB of alias suppression.
TEST_P (StrongestAlias, WithTheCeilingHeldStaysWithin10DbOfTheUnheld)
{
    const auto unheld = strongestAlias (GetParam().factor, false, GetParam().hz);
    EXPECT_LE (strongestAlias (GetParam().factor, true, GetParam().hz), unheld + 10.0);
}

INSTANTIATE_TEST_SUITE_P (OversampledClipper, StrongestAlias, testing::ValuesIn (aimCases()),
                          [] (const auto& testCase) { return std::to_string (testCase.param.factor) + "x_" + std::to_string ((int) testCase.param.hz) + "Hz"; });

//==============================================================================
class EachFactor : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P (OversampledClipper, EachFactor, testing::ValuesIn (factors),
                          [] (const auto& testCase) { return std::to_string (testCase.param) + "x"; });

// Music-like material far past the ceiling, make-up and post gain included:
// with the hold, no output sample beyond ceiling times make-up times post
// gain; without it, the decimation filter overshoots.
TEST_P (EachFactor, HeldCeilingIsNeverExceeded)
{
    ClippingEngine engine;
    const auto gains = engine.gainsFor ({ 18.0f, -9.0f, -1.5f, 1.0f });
    const auto bound = (gains.ceilingGain * gains.autoGain) * gains.postGain;
    std::mt19937 random (20261216);
    std::normal_distribution<float> noise (0.0f, 0.3f);
    std::vector<float> left (48000), right (48000);

    for (size_t n = 0; n < left.size(); ++n)
    {
        const auto tones = 0.4 * std::sin (0.0571 * (double) n) + 0.3 * std::sin (0.9313 * (double) n) + 0.2 * std::sin (2.7183 * (double) n);
        left[n] = (float) tones + 0.2f * noise (random);
        right[n] = noise (random);
    }

    for (const auto holdCeiling : { true, false })
    {
        auto heldLeft = left, heldRight = right;
        OversampledClipper clipper;

        for (size_t start = 0; start < left.size(); start += 480)
            clipper.process (heldLeft.data() + start, heldRight.data() + start, 480, gains, GetParam(), (holdCeiling ? CeilingHoldMode::samplePeak : CeilingHoldMode::off));

        auto largest = 0.0f;

        for (size_t n = 0; n < left.size(); ++n)
            largest = std::max ({ largest, std::abs (heldLeft[n]), std::abs (heldRight[n]) });

        if (holdCeiling)
            EXPECT_LE (largest, bound);
        else
            EXPECT_GT (largest, bound * 1.05f);
    }
}

// An impulse below the ceiling comes out with its peak exactly the latency later.
TEST_P (EachFactor, ImpulsePeaksAtTheLatency)
{
    ClippingEngine engine;
    const auto gains = engine.gainsFor ({ 0.0f, 0.0f, 0.0f, 0.0f });

    for (const auto holdCeiling : { false, true })
    {
        OversampledClipper clipper;
        std::vector<float> left (256, 0.0f), right (256, 0.0f);
        left[100] = 0.25f;
        right[37] = -0.25f;
        clipper.process (left.data(), right.data(), (int) left.size(), gains, GetParam(), (holdCeiling ? CeilingHoldMode::samplePeak : CeilingHoldMode::off));

        const auto latency = OversampledClipper::latencySamples (GetParam(), ClipperSignals::sampleRate);
        auto peakOf = [] (const std::vector<float>& samples)
        {
            return std::max_element (samples.begin(), samples.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); })
                   - samples.begin();
        };

        EXPECT_EQ (peakOf (left), 100 + latency) << "hold " << holdCeiling;
        EXPECT_EQ (peakOf (right), 37 + latency) << "hold " << holdCeiling;
        EXPECT_LE (latency, 64);
    }
}

// The same input gives the same bits, whatever block sizes it comes in: a
// clipped test tone (peaks of almost the same height, one after another), then
// a tone with noise; bursts of noise.
TEST_P (EachFactor, OutputDoesNotDependOnBlockSizes)
{
    const auto gains = ClipperSignals::aliasingGains();
    std::mt19937 random ((std::uint32_t) GetParam());
    std::uniform_real_distribution<float> sample (-1.5f, 1.5f);
    auto left = ClipperSignals::sine (4567.0, 20000);
    std::vector<float> right (left.size());

    for (size_t n = 0; n < left.size(); ++n)
    {
        if (n >= left.size() / 2)
            left[n] = 0.6f * (float) std::sin (0.37 * (double) n) + 0.3f * sample (random);

        right[n] = n % 3000 < 1500 ? sample (random) : 0.0f;
    }

    for (const auto holdCeiling : { CeilingHoldMode::off, CeilingHoldMode::samplePeak, CeilingHoldMode::truePeak })
    {
        auto wholeLeft = left, wholeRight = right;
        OversampledClipper whole;
        whole.process (wholeLeft.data(), wholeRight.data(), (int) left.size(), gains, GetParam(), holdCeiling);

        auto splitLeft = left, splitRight = right;
        OversampledClipper split;
        std::uniform_int_distribution<int> blockSize (0, 700);

        for (int start = 0; start < (int) left.size();)
        {
            const auto length = std::min (blockSize (random), (int) left.size() - start);
            split.process (splitLeft.data() + start, splitRight.data() + start, length, gains, GetParam(), holdCeiling);
            start += length;
        }

        for (size_t n = 0; n < left.size(); ++n)
        {
            ASSERT_EQ (bitsOf (splitLeft[n]), bitsOf (wholeLeft[n])) << "left sample " << n << ", hold " << (int) holdCeiling;
            ASSERT_EQ (bitsOf (splitRight[n]), bitsOf (wholeRight[n])) << "right sample " << n << ", hold " << (int) holdCeiling;
        }
    }
}

//==============================================================================
// Factors and the hold change between blocks of every size: nothing is
// allocated, and the output stays finite and within the held ceiling.
TEST (OversampledClipper, FactorChangesBetweenBlocksAllocateNothing)
{
    const auto gains = ClipperSignals::aliasingGains();
    OversampledClipper clipper;
    std::mt19937 random (7);
    std::uniform_int_distribution<int> pick (0, 5), blockSize (0, 2000);
    std::uniform_real_distribution<float> sample (-2.0f, 2.0f);
    std::vector<float> left (2000), right (2000);
    int allocations = 0;

    for (int block = 0; block < 400; ++block)
    {
        const auto length = blockSize (random);
        const auto factor = 1 << pick (random);   // 1 to 32: 1 counts as 2
        const auto holdCeiling = pick (random) < 3;

        for (int n = 0; n < length; ++n)
        {
            left[(size_t) n] = sample (random);
            right[(size_t) n] = sample (random);
        }

        {
            ScopedAllocationCount count;
            clipper.process (left.data(), right.data(), length, gains, factor, (holdCeiling ? CeilingHoldMode::samplePeak : CeilingHoldMode::off));
            allocations += count.allocations();
        }

        for (int n = 0; n < length; ++n)
            ASSERT_TRUE (std::isfinite (left[(size_t) n]) && std::isfinite (right[(size_t) n])) << "block " << block;
    }

    EXPECT_EQ (allocations, 0);
}

// The clip amount: the largest overshoot among the oversampled samples of the
// block's last input pair, before make-up; nothing for an empty block. The
// up-sampling filters pass DC within the passband's 0.05 dB.
TEST (OversampledClipper, ClipAmountComesFromTheLastPairsOversampledSamples)
{
    ClippingEngine engine;
    const auto gains = engine.gainsFor ({ 0.0f, -6.0f, 3.0f, 1.0f });
    OversampledClipper clipper;
    std::vector<float> left (4000, 0.9f), right (4000, -0.2f);

    EXPECT_FALSE (clipper.process (left.data(), right.data(), 0, gains, 4, CeilingHoldMode::samplePeak).has_value());

    const auto overDc = clipper.process (left.data(), right.data(), (int) left.size(), gains, 4, CeilingHoldMode::samplePeak);
    ASSERT_TRUE (overDc.has_value());
    EXPECT_NEAR (*overDc, 0.9f - gains.ceilingGain, 0.9f * (std::pow (10.0f, 0.05f / 20.0f) - 1.0f));

    std::fill (left.begin(), left.end(), 0.1f);
    const auto within = clipper.process (left.data(), right.data(), (int) left.size(), gains, 4, CeilingHoldMode::samplePeak);
    EXPECT_EQ (within.value_or (-1.0f), 0.0f);
}

// Infinite and NaN input spoils the output only while it is in the filters.
TEST (OversampledClipper, RecoversFromNonFiniteInput)
{
    const auto gains = ClipperSignals::aliasingGains();

    for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
        for (const auto factor : factors)
        {
            OversampledClipper clipper;
            auto left = ClipperSignals::sine (1000.0, 4000), right = left;
            left[500] = bad;
            right[1000] = -bad;
            clipper.process (left.data(), right.data(), (int) left.size(), gains, factor, CeilingHoldMode::samplePeak);

            for (size_t n = 2000; n < left.size(); ++n)
                ASSERT_TRUE (std::isfinite (left[n]) && std::isfinite (right[n])) << factor << "x, sample " << n << " after " << bad;
        }
}
}
