#include "LiteralClippingEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

// The engine against the formula it implements, on random settings and signals
// that include every awkward float: outputs, clipAmount and uiNeedsUpdate must
// agree to the bit.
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

    float pick (const std::vector<float>& values)
    {
        return values[std::uniform_int_distribution<size_t> (0, values.size() - 1) (random)];
    }

    float randomParameterValue (int index)
    {
        if (index == cutParam)
            return chance (0.85) ? 0.0f : pick (switchValues);

        if (index == autoGainParam)
            return pick (switchValues);

        return chance (0.4) ? pick (awkwardParameterValues) : uniform (-30.0f, 30.0f);
    }

    void setParameter (int index, float value)
    {
        engine.setParameter (index, value);
        reference.setParameter (index, value);
    }

    void changeSomeParameters()
    {
        if (chance (0.2))
            for (int index = 0; index < totalNumParams; ++index)
                setParameter (index, randomParameterValue (index));
        else if (chance (0.5))
        {
            const auto index = std::uniform_int_distribution<int> (0, totalNumParams - 1) (random);
            setParameter (index, randomParameterValue (index));
        }
    }

    float randomSample()
    {
        if (chance (0.7))
            return uniform (-2.0f, 2.0f);

        const auto ceilingGain = ClippingFormula::gainOf (reference.ceiling.load());
        const auto preGain = ClippingFormula::gainOf (reference.preGain.load());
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

    // Flags and indicator set to what the engine must overwrite or leave alone.
    void markSharedValues()
    {
        const auto needsUpdate = chance (0.5);
        const auto indicator = chance (0.5) ? uniform (0.0f, 1.0f) : 0.0f;

        for (auto* processor : { &engine, &reference })
        {
            processor->uiNeedsUpdate = needsUpdate;
            processor->clipAmount = indicator;
        }
    }

    std::string settings() const
    {
        std::ostringstream text;
        text << std::hexfloat << "cut " << reference.cut.load() << ", pre " << reference.preGain.load()
             << ", ceiling " << reference.ceiling.load() << ", post " << reference.postGain.load()
             << ", auto " << reference.autoGain.load();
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

    ::testing::AssertionResult sameSharedValues() const
    {
        if (bitsOf (engine.clipAmount.load()) != bitsOf (reference.clipAmount.load()))
            return ::testing::AssertionFailure() << "clipAmount " << engine.clipAmount.load()
                                                 << " instead of " << reference.clipAmount.load() << " at " << settings();

        if (engine.uiNeedsUpdate.load() != reference.uiNeedsUpdate.load())
            return ::testing::AssertionFailure() << "uiNeedsUpdate differs at " << settings();

        return ::testing::AssertionSuccess();
    }

    std::mt19937 random { 20261215 };
    StrevikAudioProcessor engine, reference;
};

TEST_F (EngineEquivalence, BlocksOfRandomSizesMatchTheFormula)
{
    constexpr int pairsToCheck = 1'100'000;
    juce::MidiBuffer midi;

    for (int pairsChecked = 0; pairsChecked < pairsToCheck;)
    {
        changeSomeParameters();
        markSharedValues();

        const auto numSamples = chance (0.2) ? std::uniform_int_distribution<int> (0, 4) (random)
                                             : std::uniform_int_distribution<int> (5, 2000) (random);
        juce::AudioBuffer<float> expected (2, numSamples);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < numSamples; ++i)
                expected.setSample (channel, i, randomSample());

        juce::AudioBuffer<float> actual (expected);
        engine.processBlock (actual, midi);
        literal::processBlock (reference, expected);

        for (int channel = 0; channel < 2; ++channel)
            ASSERT_TRUE (sameSamples (actual.getReadPointer (channel), expected.getReadPointer (channel), numSamples))
                << "channel " << channel << " of a block of " << numSamples;

        ASSERT_TRUE (sameSharedValues()) << "after a block of " << numSamples;
        pairsChecked += numSamples;
    }
}

TEST_F (EngineEquivalence, PairByPairAChangeAppliesFromTheNextPair)
{
    for (int pair = 0; pair < 200'000; ++pair)
    {
        if (chance (0.1))
            changeSomeParameters();

        float actual[] = { randomSample(), randomSample() };
        float expected[] = { actual[0], actual[1] };

        engine.processStereoSample (actual[0], actual[1]);
        literal::processStereoSample (reference, expected[0], expected[1]);

        ASSERT_TRUE (sameSamples (actual, expected, 2)) << "pair " << pair;
        ASSERT_TRUE (sameSharedValues()) << "pair " << pair;
    }
}

// Hosts may hand over channels that share memory; the outcome must still be
// that of processing pair after pair.
TEST_F (EngineEquivalence, OverlappingChannelsMatchTheFormula)
{
    constexpr int numSamples = 64;
    juce::MidiBuffer midi;

    for (const auto rightOffset : { 0, 1, 5, numSamples - 1, -1, -7 })
    {
        for (int block = 0; block < 50; ++block)
        {
            changeSomeParameters();
            markSharedValues();

            const auto leftOffset = std::max (0, -rightOffset);
            std::vector<float> expectedMemory ((size_t) (numSamples + std::abs (rightOffset)));

            for (auto& sample : expectedMemory)
                sample = randomSample();

            auto actualMemory = expectedMemory;
            float* actualChannels[] = { actualMemory.data() + leftOffset, actualMemory.data() + leftOffset + rightOffset };
            float* expectedChannels[] = { expectedMemory.data() + leftOffset, expectedMemory.data() + leftOffset + rightOffset };
            juce::AudioBuffer<float> actual (actualChannels, 2, numSamples);
            juce::AudioBuffer<float> expected (expectedChannels, 2, numSamples);

            engine.processBlock (actual, midi);
            literal::processBlock (reference, expected);

            ASSERT_TRUE (sameSamples (actualMemory.data(), expectedMemory.data(), (int) actualMemory.size()))
                << "right channel " << rightOffset << " samples after the left";
            ASSERT_TRUE (sameSharedValues()) << "right channel " << rightOffset << " samples after the left";
        }
    }
}
}
