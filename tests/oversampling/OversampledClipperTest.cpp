#include "OversampledDevice.h"
#include "support/AliasSpectrum.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>

namespace
{
constexpr int warmUp = 4096;

std::uint32_t bitsOf (float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}

double strongestAlias (int factor, double hz)
{
    OversampledClipper clipper;
    const auto gains = ClipperSignals::aliasingGains();
    const auto output = ClipperSignals::throughStereo ([&] (float* left, float* right, int numSamples)
                                                       { clipper.process (left, right, numSamples, gains, factor, CeilingHoldMode::off); },
                                                       ClipperSignals::sine (hz, warmUp + AliasSpectrum::fftLength));
    const std::vector<float> steadyState (output.begin() + warmUp, output.end());
    return AliasSpectrum::measure (steadyState, AliasSpectrum::harmonicsOf (hz), hz).strongestDbc;
}

//==============================================================================
// The aims for the strongest alias without the ceiling hold at 48 kHz, in
// dBc: at 4,567 Hz, and at each of 1,234 Hz and 9,876 Hz (the worst of the
// three). They are stricter than the goals that must be met (-70 / -50 at 2x,
// -90 / -70 at 4x, -105 / -85 at 8x, -110 / -95 at 16x). 32x is held to 16x's.
// The grid of tones over the whole band is AliasingGridTest's.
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
    EXPECT_LE (strongestAlias (GetParam().factor, GetParam().hz), GetParam().limitDbc);
}

INSTANTIATE_TEST_SUITE_P (OversampledClipper, StrongestAlias, testing::ValuesIn (aimCases()),
                          [] (const auto& testCase) { return std::to_string (testCase.param.factor) + "x_" + std::to_string ((int) testCase.param.hz) + "Hz"; });

//==============================================================================
class EachRate : public testing::TestWithParam<double> {};

INSTANTIATE_TEST_SUITE_P (OversampledClipper, EachRate, testing::ValuesIn (OversampledDevice::rates),
                          [] (const auto& testCase) { return std::to_string ((int) testCase.param) + "Hz"; });

// An impulse below the ceiling comes out with its peak exactly the latency
// later, in every hold mode, and its ring has died away (below -120 dB of the
// impulse) after the tail. The latency is at most 64 samples at 44.1 and 48
// kHz, and no longer in time than 64 samples at 48 kHz at the higher rates.
TEST_P (EachRate, ImpulsePeaksAtTheLatencyAndRingsNoLongerThanTheTail)
{
    const auto rate = GetParam();
    constexpr float height = 0.25f;
    constexpr int leftAt = 100, rightAt = 37;

    for (const auto& mode : OversampledDevice::everyMode ({ rate }))
    {
        Stereo impulse { std::vector<float> (512, 0.0f), std::vector<float> (512, 0.0f) };
        impulse.left[leftAt] = height;
        impulse.right[rightAt] = -height;
        const auto output = OversampledDevice::through (mode, { 0.0f, 0.0f, 0.0f, 0.0f }, impulse);
        const auto latency = OversampledDevice::latency (mode);
        const auto tail = OversampledClipper::tailSamples (mode.factor, rate);

        auto peakOf = [] (const std::vector<float>& samples)
        {
            return std::max_element (samples.begin(), samples.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); })
                   - samples.begin();
        };

        EXPECT_EQ (peakOf (output.left), leftAt + latency) << mode.name();
        EXPECT_EQ (peakOf (output.right), rightAt + latency) << mode.name();
        EXPECT_LE (latency, rate <= 48000.0 ? 64.0 : 64.0 / 48000.0 * rate) << mode.name();

        for (auto n = (size_t) leftAt + (size_t) (latency + tail + 1); n < output.size(); ++n)
            ASSERT_LE (std::abs (output.left[n]), height * 1.0e-6f) << mode.name() << ", " << (long) n - leftAt - latency << " samples after the peak";

        for (auto n = (size_t) rightAt + (size_t) (latency + tail + 1); n < output.size(); ++n)
            ASSERT_LE (std::abs (output.right[n]), height * 1.0e-6f) << mode.name() << ", " << (long) n - rightAt - latency << " samples after the peak";
    }
}

// Factors and hold modes change between blocks of every size: process()
// allocates nothing, at every rate, and the output stays finite.
TEST_P (EachRate, ModeChangesBetweenBlocksAllocateNothing)
{
    const auto gains = ClipperSignals::aliasingGains();
    OversampledClipper clipper;
    clipper.prepare (GetParam());
    std::mt19937 random (7);
    std::uniform_int_distribution<int> pick (0, 5), pickHold (0, 2), blockSize (0, 2000);
    std::uniform_real_distribution<float> sample (-2.0f, 2.0f);
    std::vector<float> left (2000), right (2000);
    int allocations = 0;

    for (int block = 0; block < 60; ++block)
    {
        const auto length = blockSize (random);
        const auto factor = 1 << pick (random);   // 1 to 32: 1 counts as 2
        const auto hold = OversampledDevice::holds[pickHold (random)];

        for (int n = 0; n < length; ++n)
        {
            left[(size_t) n] = sample (random);
            right[(size_t) n] = sample (random);
        }

        {
            ScopedAllocationCount count;
            clipper.process (left.data(), right.data(), length, gains, factor, hold);
            allocations += count.allocations();
        }

        for (int n = 0; n < length; ++n)
            ASSERT_TRUE (std::isfinite (left[(size_t) n]) && std::isfinite (right[(size_t) n])) << "block " << block;
    }

    EXPECT_EQ (allocations, 0);
}

// Every restart forgets the past: after loud noise, reset(), prepare() at
// the same rate or at another family's, or a change of factor, silence in
// gives exact silence out from the first sample, in every mode.
TEST_P (EachRate, EveryRestartStartsFromSilence)
{
    const auto gains = ClipperSignals::aliasingGains();
    const std::function<void (OversampledClipper&, int&)> restarts[] = {
        [] (OversampledClipper& clipper, int&) { clipper.reset(); },
        [&] (OversampledClipper& clipper, int&) { clipper.prepare (GetParam()); },
        [&] (OversampledClipper& clipper, int&) { clipper.prepare (GetParam() == 48000.0 ? 44100.0 : 48000.0); },
        [] (OversampledClipper&, int& factor) { factor = factor == 32 ? 2 : 2 * factor; },
    };

    for (const auto& mode : OversampledDevice::everyMode ({ GetParam() }))
        for (size_t r = 0; r < std::size (restarts); ++r)
        {
            OversampledClipper clipper;
            clipper.prepare (GetParam());
            auto factor = mode.factor;
            std::mt19937 random (11);
            std::uniform_real_distribution<float> sample (-1.5f, 1.5f);
            std::vector<float> left (1000), right (1000);

            for (size_t n = 0; n < left.size(); ++n)
                left[n] = right[n] = sample (random);

            clipper.process (left.data(), right.data(), (int) left.size(), gains, factor, mode.hold);
            restarts[r] (clipper, factor);
            std::fill (left.begin(), left.end(), 0.0f);
            std::fill (right.begin(), right.end(), 0.0f);
            clipper.process (left.data(), right.data(), (int) left.size(), gains, factor, mode.hold);

            for (size_t n = 0; n < left.size(); ++n)
                ASSERT_TRUE (left[n] == 0.0f && right[n] == 0.0f) << mode << ", restart " << r << ", sample " << n;
        }
}

//==============================================================================
class EachFactor : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P (OversampledClipper, EachFactor, testing::ValuesIn (OversampledDevice::factors),
                          [] (const auto& testCase) { return std::to_string (testCase.param) + "x"; });

// The same input gives the same bits, whatever block sizes it comes in, in
// every hold mode, at 44.1 and 48 kHz: a clipped test tone (peaks of
// almost the same height, one after another), then a tone with noise; bursts
// of noise. Blocks of random sizes up to 700, and blocks of 1 to 67 samples
// in turn, whose ends fall at every place of the clipper's chunks.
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

    const std::function<int (int)> splits[] = { [&] (int) { return std::uniform_int_distribution<int> (0, 700) (random); },
                                                [] (int block) { return 1 + block % 67; } };

    for (const auto rate : { 44100.0, 48000.0 })
        for (const auto hold : OversampledDevice::holds)
        {
            const ClipperMode mode { GetParam(), hold, rate };
            auto wholeLeft = left, wholeRight = right;
            OversampledClipper whole;
            whole.prepare (rate);
            whole.process (wholeLeft.data(), wholeRight.data(), (int) left.size(), gains, mode.factor, hold);

            for (size_t s = 0; s < std::size (splits); ++s)
            {
                auto splitLeft = left, splitRight = right;
                OversampledClipper split;
                split.prepare (rate);

                for (int start = 0, block = 0; start < (int) left.size(); ++block)
                {
                    const auto length = std::min (splits[s] (block), (int) left.size() - start);
                    split.process (splitLeft.data() + start, splitRight.data() + start, length, gains, mode.factor, hold);
                    start += length;
                }

                for (size_t n = 0; n < left.size(); ++n)
                {
                    ASSERT_EQ (bitsOf (splitLeft[n]), bitsOf (wholeLeft[n])) << "left sample " << n << ", " << mode.name() << ", split " << s;
                    ASSERT_EQ (bitsOf (splitRight[n]), bitsOf (wholeRight[n])) << "right sample " << n << ", " << mode.name() << ", split " << s;
                }
            }
        }
}

// Infinite and NaN input spoils the output only while it is in the filters
// and the hold, in every hold mode.
TEST_P (EachFactor, RecoversFromNonFiniteInput)
{
    const auto gains = ClipperSignals::aliasingGains();

    for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
        for (const auto hold : OversampledDevice::holds)
        {
            OversampledClipper clipper;
            auto left = ClipperSignals::sine (1000.0, 4000), right = left;
            left[500] = bad;
            right[1000] = -bad;
            clipper.process (left.data(), right.data(), (int) left.size(), gains, GetParam(), hold);

            for (size_t n = 2000; n < left.size(); ++n)
                ASSERT_TRUE (std::isfinite (left[n]) && std::isfinite (right[n])) << GetParam() << "x, hold " << (int) hold << ", sample " << n
                                                                                  << " after " << bad;
        }
}

//==============================================================================
// The clip amount: the largest overshoot past the ceiling gain among the
// oversampled samples of the block's last input pair, before make-up and post
// gain (here +3 dB and +1.8 dB); nothing for an empty block. The oversampled
// samples of a constant input are the constant times the interpolator's gain
// at DC, which the passband allows to be 0.05 dB off.
TEST (OversampledClipper, ClipAmountComesFromTheLastPairsOversampledSamples)
{
    ClippingEngine engine;
    const auto gains = engine.gainsFor ({ 0.0f, -6.0f, 3.0f, 1.0f });
    const auto passbandTolerance = 0.9f * (std::pow (10.0f, 0.05f / 20.0f) - 1.0f);
    constexpr int length = 4000, last = 200;

    for (const auto factor : OversampledDevice::factors)
        for (const auto hold : OversampledDevice::holds)
        {
            OversampledClipper clipper;
            std::vector<float> left (length, 0.9f), right (length, -0.2f);
            EXPECT_FALSE (clipper.process (left.data(), right.data(), 0, gains, factor, hold).has_value());

            // Loud up to the last pairs, then within the ceiling; then the other way round.
            std::fill (left.end() - last, left.end(), 0.1f);
            EXPECT_EQ (clipper.process (left.data(), right.data(), length, gains, factor, hold).value_or (-1.0f), 0.0f) << factor << "x";

            std::fill (left.begin(), left.end() - last, 0.1f);
            std::fill (left.end() - last, left.end(), -0.9f);
            const auto overshoot = clipper.process (left.data(), right.data(), length, gains, factor, hold);
            ASSERT_TRUE (overshoot.has_value());
            EXPECT_NEAR (*overshoot, 0.9f - gains.ceilingGain, passbandTolerance) << factor << "x";
        }
}
}
