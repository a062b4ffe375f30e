#include "processor/engine/ClippingEngine.h"
#include "support/ClippingFormula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

// The engine against the formula it implements, on random settings and signals
// that include every awkward float: outputs and clip amounts must agree to the bit.
namespace
{
using Limits = std::numeric_limits<float>;

std::uint32_t bitsOf (float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}

float floatWithBits (std::uint32_t bits)
{
    float value;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}

// Values hosts and saved states can deliver, far beyond the editor's ranges.
const std::vector<float> awkwardParameterValues {
    Limits::quiet_NaN(), floatWithBits (0xffc00123), Limits::infinity(), -Limits::infinity(),
    -100.0f, std::nextafter (-100.0f, 0.0f), std::nextafter (-100.0f, -200.0f), 0.0f, -0.0f,
    0.5f, 1.0f, -0.01f, -6.0f, 12.0f, -24.0f, 24.0f, 249.99f, 250.0f, 1.0e30f, -1.0e30f,
    Limits::max(), Limits::lowest(), Limits::denorm_min(), -Limits::denorm_min()
};

const std::vector<float> switchValues { 0.0f, -0.0f, 1.0f, 0.5f, -1.0f, Limits::quiet_NaN(), Limits::infinity() };

class EngineEquivalence : public ::testing::Test
{
protected:
    bool chance (double probability)     { return std::bernoulli_distribution (probability) (random); }
    float uniform (float low, float high) { return std::uniform_real_distribution<float> (low, high) (random); }

    float pick (const std::vector<float>& choices)
    {
        return choices[std::uniform_int_distribution<size_t> (0, choices.size() - 1) (random)];
    }

    float randomGain()   { return chance (0.4) ? pick (awkwardParameterValues) : uniform (-30.0f, 30.0f); }
    float randomSwitch() { return pick (switchValues); }

    void changeSomeValues()
    {
        if (chance (0.2))
            values = { randomGain(), randomGain(), randomGain(), randomSwitch() };
        else if (chance (0.5))
            (chance (0.25) ? values.autoGain : (chance (0.33) ? values.preGain : (chance (0.5) ? values.ceiling : values.postGain)))
                = chance (0.25) ? randomSwitch() : randomGain();
    }

    float randomSample()
    {
        if (chance (0.7))
            return uniform (-2.0f, 2.0f);

        const auto ceilingGain = ClippingFormula::gainOf (values.ceiling);
        const auto preGain = ClippingFormula::gainOf (values.preGain);
        const float awkwardSamples[] = {
            Limits::quiet_NaN(), -Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity(),
            0.0f, -0.0f, Limits::max(), Limits::lowest(), 1.0e20f, -1.0e20f,
            uniform (-1.0f, 1.0f) * Limits::min(),  // denormal
            ceilingGain, -ceilingGain, ceilingGain / preGain, -ceilingGain / preGain,
            std::nextafter (ceilingGain, Limits::infinity()), std::nextafter (-ceilingGain, -Limits::infinity()),
            std::nextafter (ceilingGain, 0.0f), std::nextafter (-ceilingGain, 0.0f)
        };

        return awkwardSamples[std::uniform_int_distribution<size_t> (0, std::size (awkwardSamples) - 1) (random)];
    }

    // The formula's output for one pair, and its clip amount.
    float expectedPair (float& left, float& right) const
    {
        return ClippingFormula::processPair (values.preGain, values.ceiling, values.postGain, values.autoGain, left, right);
    }

    std::string settings() const
    {
        std::ostringstream text;
        text << std::hexfloat << "pre " << values.preGain << ", ceiling " << values.ceiling
             << ", post " << values.postGain << ", auto " << values.autoGain;
        return text.str();
    }

    ::testing::AssertionResult sameSamples (const float* actual, const float* expected, int numSamples) const
    {
        for (int i = 0; i < numSamples; ++i)
            if (bitsOf (actual[i]) != bitsOf (expected[i]))
                return ::testing::AssertionFailure() << "sample " << i << ": " << actual[i]
                                                     << " instead of " << expected[i] << " at " << settings();

        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult sameClipAmount (float actual, float expected) const
    {
        if (bitsOf (actual) != bitsOf (expected))
            return ::testing::AssertionFailure() << "clip amount " << actual << " instead of " << expected
                                                 << " at " << settings();

        return ::testing::AssertionSuccess();
    }

    std::mt19937 random { 20261215 };
    GainParameters values { 0.0f, 0.0f, -0.01f, 1.0f };
    ClippingEngine engine;
};

TEST_F (EngineEquivalence, BlocksOfRandomSizesMatchTheFormula)
{
    constexpr int pairsToCheck = 1'100'000;

    for (int pairsChecked = 0; pairsChecked < pairsToCheck;)
    {
        changeSomeValues();

        const auto numSamples = chance (0.2) ? std::uniform_int_distribution<int> (0, 4) (random)
                                             : std::uniform_int_distribution<int> (5, 2000) (random);
        std::vector<float> expectedLeft ((size_t) numSamples), expectedRight ((size_t) numSamples);

        for (int i = 0; i < numSamples; ++i)
        {
            expectedLeft[(size_t) i] = randomSample();
            expectedRight[(size_t) i] = randomSample();
        }

        auto actualLeft = expectedLeft, actualRight = expectedRight;
        const auto clipAmount = engine.processBlock (actualLeft.data(), actualRight.data(), numSamples, values);
        float lastClipAmount = 0.0f;

        for (int i = 0; i < numSamples; ++i)
            lastClipAmount = expectedPair (expectedLeft[(size_t) i], expectedRight[(size_t) i]);

        ASSERT_TRUE (sameSamples (actualLeft.data(), expectedLeft.data(), numSamples)) << "left channel of " << numSamples;
        ASSERT_TRUE (sameSamples (actualRight.data(), expectedRight.data(), numSamples)) << "right channel of " << numSamples;
        ASSERT_EQ (clipAmount.has_value(), numSamples > 0);

        if (clipAmount)
        {
            ASSERT_TRUE (sameClipAmount (*clipAmount, lastClipAmount)) << "after a block of " << numSamples;
        }

        pairsChecked += numSamples;
    }
}

TEST_F (EngineEquivalence, PairByPairAChangeAppliesFromTheNextPair)
{
    for (int pair = 0; pair < 200'000; ++pair)
    {
        if (chance (0.1))
            changeSomeValues();

        float actual[] = { randomSample(), randomSample() };
        float expected[] = { actual[0], actual[1] };

        const auto clipAmount = engine.processPair (actual[0], actual[1], values);
        const auto expectedClipAmount = expectedPair (expected[0], expected[1]);

        ASSERT_TRUE (sameSamples (actual, expected, 2)) << "pair " << pair;
        ASSERT_TRUE (sameClipAmount (clipAmount, expectedClipAmount)) << "pair " << pair;
    }
}
}
