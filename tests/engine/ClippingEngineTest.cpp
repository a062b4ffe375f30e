/*
 * Checks the processor's audio path against a reference formula and against worked numbers. The
 * table cases and the random sweep go through one helper, which runs the same samples through a
 * new processor and through the formula, then compares the output bits, the clip amount of the
 * last pair and the update flag. Further tests pin down concrete results, the conditions under
 * which a block is passed over, and channels that overlap in memory. Parameters are set before
 * each block, since the results depend on the values in force at that moment.
 */
#include "support/ParameterValues.h"
#include "support/ClippingFormula.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
constexpr auto infinity = std::numeric_limits<float>::infinity();

// The left vector sets the length; the right one must be at least as long, because its elements
// are read by the same index without a check.
juce::AudioBuffer<float> stereoBlock (const std::vector<float>& left, const std::vector<float>& right)
{
    juce::AudioBuffer<float> block (2, (int) left.size());

    for (size_t i = 0; i < left.size(); ++i)
    {
        block.setSample (0, (int) i, left[i]);
        block.setSample (1, (int) i, right[i]);
    }

    return block;
}

void process (StrevikAudioProcessor& processor, juce::AudioBuffer<float>& block)
{
    juce::MidiBuffer midi;
    processor.processBlock (block, midi);
}

// Runs a block through the processor and through the reference and expects
// the same bits in every sample and in the clip amount.
void expectSameAsReference (const ParameterValues& parameters, const std::vector<float>& left,
                            const std::vector<float>& right, const std::string& context)
{
    StrevikAudioProcessor processor;
    parameters.applyTo (processor);
    // Cleared after the parameters are set, so that a raised flag at the end can only come from
    // the block.
    processor.uiNeedsUpdate = false;

    auto block = stereoBlock (left, right);
    process (processor, block);

    auto expectedLeft = left;
    auto expectedRight = right;
    // Overwritten by each pair, so the last pair decides. With an empty block it stays 0, which
    // the new processor must report as well.
    float expectedClipAmount = 0.0f;

    for (size_t i = 0; i < left.size(); ++i)
        expectedClipAmount = ClippingFormula::processPair (parameters.preGain, parameters.ceiling, parameters.postGain,
                                                           parameters.autoGain, expectedLeft[i], expectedRight[i]);

    for (size_t i = 0; i < left.size(); ++i)
    {
        // Comparing bits rather than floats lets a NaN match the same NaN and tells 0 from -0,
        // which == would treat the other way round.
        EXPECT_EQ (bitsOf (block.getSample (0, (int) i)), bitsOf (expectedLeft[i]))
            << context << ", left sample " << i << ": " << block.getSample (0, (int) i) << " vs " << expectedLeft[i];
        EXPECT_EQ (bitsOf (block.getSample (1, (int) i)), bitsOf (expectedRight[i]))
            << context << ", right sample " << i << ": " << block.getSample (1, (int) i) << " vs " << expectedRight[i];
    }

    EXPECT_EQ (bitsOf (processor.clipAmount), bitsOf (expectedClipAmount))
        << context << ", clip amount " << processor.clipAmount << " vs " << expectedClipAmount;
    // Even a block in which nothing clips must raise the flag; only an empty one leaves it down.
    EXPECT_EQ ((bool) processor.uiNeedsUpdate, ! left.empty()) << context;
}

// One row of the table below. The last four numbers in the parameters are pre gain, ceiling, post
// gain and auto gain, the first three of these in dB. Both channels need the same length.
struct EngineCase
{
    const char* name;
    ParameterValues parameters;
    std::vector<float> left, right;
};

std::ostream& operator<< (std::ostream& out, const EngineCase& c) { return out << c.name; }

class EngineMatchesReference : public testing::TestWithParam<EngineCase> {};

TEST_P (EngineMatchesReference, BitForBit)
{
    expectSameAsReference (GetParam().parameters, GetParam().left, GetParam().right, GetParam().name);
}

// Taken from the formula instead of typed as a decimal, so that the sample meets the ceiling to
// the last bit and the overshoot is exactly 0.
const auto ceilingGainAtMinus6 = ClippingFormula::gainOf (-6.0f);

// The make-up gain is -0.4 times the ceiling in dB, and -100 dB or less counts as silence. So a
// ceiling of 250 gives -100 dB and a gain of 0, while 249.99 gives -99.996 dB and a tiny gain
// above 0. The auto gain switch is compared with 0: NaN differs from it and is on, -0 equals it
// and is off. A pre gain of 1000 dB exceeds the float range and becomes infinite, which turns a 0
// sample into NaN.
INSTANTIATE_TEST_SUITE_P (ClippingEngine, EngineMatchesReference, testing::Values (
    EngineCase { "WorkedExample", { 0, 0, -6, 0, 1 }, { 0.8f }, { -0.3f } },
    EngineCase { "Defaults", defaultValues, { 0.5f, 1.5f, -1.0f, 1.0f, -2.0f }, { -0.25f, 0.2f, 1.0f, -1.0f, 3.0f } },
    EngineCase { "SampleExactlyAtTheCeiling", { 0, 0, -6, 0, 1 }, { ceilingGainAtMinus6 }, { -ceilingGainAtMinus6 } },
    EngineCase { "AutoGainOff", { 0, 3, -9, -2, 0 }, { 0.9f, -0.1f }, { -0.7f, 0.05f } },
    EngineCase { "AutoGainAnyNonZero", { 0, 0, -6, 0, 0.5f }, { 0.8f }, { 0.1f } },
    EngineCase { "AutoGainNaNIsOn", { 0, 0, -6, 0, nan }, { 0.8f }, { 0.1f } },
    EngineCase { "AutoGainNegativeZeroIsOff", { 0, 0, -6, 0, -0.0f }, { 0.8f }, { 0.1f } },
    EngineCase { "ExtremesOfTheKnobs", { 0, 24, -24, 24, 1 }, { 0.01f, -0.5f, 0.06f }, { 0.001f, 0.07f, -0.9f } },
    EngineCase { "OneUlpPreGain", { 0, -12.19f, 0, 0, 0 }, { 1.0f, -1.0f, 0.5f }, { 3.0f, 0.7f, -0.2f } },
    EngineCase { "OneUlpCeiling", { 0, 0, 8.81f, 0, 0 }, { 10.0f, -10.0f }, { 1.0f, 2.0f } },
    EngineCase { "OneUlpPostGain", { 0, 0, 30.0f, 14.34f, 0 }, { 1.0f, -1.0f }, { 0.5f, 0.25f } },
    EngineCase { "OneUlpCeilingWithAutoGain", { 0, 14.34f, 8.81f, -12.19f, 1 }, { 1.0f, -0.3f }, { -1.0f, 0.4f } },
    EngineCase { "NaNSample", { 0, 0, -6, 0, 1 }, { nan }, { 0.9f } },
    EngineCase { "NaNInBothChannels", { 0, 0, -6, 0, 1 }, { 0.9f, nan }, { 0.9f, -nan } },
    EngineCase { "InfiniteSamples", { 0, 0, -6, 0, 1 }, { infinity, -infinity }, { 0.1f, infinity } },
    EngineCase { "CeilingAtFloor", { 0, 0, -100, 0, 1 }, { 0.5f, -0.25f }, { -0.75f, 0.125f } },
    EngineCase { "CeilingBelowFloor", { 0, 6, -150, 0, 0 }, { 0.5f, -0.25f }, { -0.75f, 0.0f } },
    EngineCase { "CeilingJustAboveFloor", { 0, 0, -99.99f, 0, 1 }, { 0.5f }, { -0.75f } },
    EngineCase { "CeilingNaN", { 0, 0, nan, 0, 1 }, { 0.5f }, { -0.75f } },
    EngineCase { "CeilingPlusInfinity", { 0, 0, infinity, 0, 1 }, { 0.5f, infinity }, { -0.75f, 1.0f } },
    EngineCase { "CeilingHugeWithoutAutoGain", { 0, 0, 1.0e10f, 0, 0 }, { 0.5f, infinity }, { -0.75f, 1.0f } },
    EngineCase { "CeilingWhereAutoGainReachesTheFloor", { 0, 0, 250, 0, 1 }, { 0.5f }, { -0.75f } },
    EngineCase { "CeilingJustBelowTheAutoGainFloor", { 0, 0, 249.99f, 0, 1 }, { 1.0e-12f }, { -0.75f } },
    EngineCase { "PreGainAtFloorSilences", { 0, -100, 0, 0, 1 }, { 0.5f }, { -0.75f } },
    EngineCase { "PreGainNaNSilences", { 0, nan, 0, 0, 1 }, { 0.5f }, { -0.75f } },
    EngineCase { "PostGainNegativeInfinitySilences", { 0, 0, -3, -infinity, 1 }, { 0.9f }, { -0.75f } },
    EngineCase { "HugePreGainOverflows", { 0, 1000, -3, 0, 1 }, { 0.9f, 0.0f }, { -0.75f, 1.0e-30f } },
    EngineCase { "LastPairWithinTheCeiling", { 0, 0, -6, 0, 1 }, { 1.5f, 0.8f, 0.1f }, { 0.2f, -2.0f, -0.1f } },
    EngineCase { "EmptyBlock", { 0, 0, -6, 0, 1 }, {}, {} }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

// A ceiling of -6 dB is a gain of 0.501187, so 0.8 is cut to that and overshoots by 0.298813. The
// make-up gain of 2.4 dB is a factor of 1.318257: 0.501187 becomes 0.660693, and -0.3, which stays
// under the ceiling, becomes -0.395477.
TEST (ClippingEngine, WorkedExample)
{
    StrevikAudioProcessor processor;
    processor.setParameter (ceilingParam, -6.0f);
    // The default is -0.01 dB, which would shift the expected numbers by about 0.1 per cent.
    processor.setParameter (postGainParam, 0.0f);

    auto block = stereoBlock ({ 0.8f }, { -0.3f });
    process (processor, block);

    EXPECT_NEAR (block.getSample (0, 0), 0.660693, 1.0e-6);
    EXPECT_NEAR (block.getSample (1, 0), -0.395477, 1.0e-6);
    EXPECT_NEAR (processor.clipAmount, 0.298813, 1.0e-6);
}

// 0.998849392 is the default post gain of -0.01 dB as a factor. The ceiling of 0 dB clips 1.5 to 1
// and leaves -1, which lies on the limit, as it is.
TEST (ClippingEngine, DefaultsScaleByThePostGainAndClipAtFullScale)
{
    StrevikAudioProcessor processor;
    auto block = stereoBlock ({ 0.5f, 1.5f }, { -1.0f, 0.25f });
    process (processor, block);

    EXPECT_FLOAT_EQ (block.getSample (0, 0), 0.5f * 0.998849392f);
    EXPECT_FLOAT_EQ (block.getSample (1, 0), -0.998849392f);
    EXPECT_FLOAT_EQ (block.getSample (0, 1), 0.998849392f);
    EXPECT_FLOAT_EQ (block.getSample (1, 1), 0.25f * 0.998849392f);
    EXPECT_EQ (processor.clipAmount, 0.5f);
}

// At -100 dB the ceiling gain is 0, so whole samples count as overshoot: 0.5 on the left, 0.75 on
// the right, and the larger one is reported.
TEST (ClippingEngine, CeilingAtTheFloorZeroesAndReportsTheLargerMagnitude)
{
    StrevikAudioProcessor processor;
    processor.setParameter (ceilingParam, -100.0f);
    auto block = stereoBlock ({ 0.5f }, { -0.75f });
    process (processor, block);

    EXPECT_EQ (bitsOf (block.getSample (0, 0)), bitsOf (0.0f));
    // A negative sample is clipped to the negated ceiling gain, and -0 keeps its sign through the
    // gains that follow.
    EXPECT_EQ (bitsOf (block.getSample (1, 0)), bitsOf (-0.0f));
    EXPECT_EQ (processor.clipAmount, 0.75f);
}

// The first pair overshoots by 2 and 3, the second not at all, and the result must be 0 rather
// than the peak of the block.
TEST (ClippingEngine, ClipAmountComesFromTheLastPair)
{
    StrevikAudioProcessor processor;
    auto block = stereoBlock ({ 3.0f, 0.5f }, { -4.0f, 0.5f });
    process (processor, block);
    EXPECT_EQ (bitsOf (processor.clipAmount), bitsOf (0.0f));
}

TEST (ClippingEngine, InfiniteSampleGivesInfiniteClipAmount)
{
    StrevikAudioProcessor processor;
    auto block = stereoBlock ({ -infinity }, { 0.0f });
    process (processor, block);
    EXPECT_EQ (processor.clipAmount, infinity);
    EXPECT_FLOAT_EQ (block.getSample (0, 0), -0.998849392f);
}

// inputChannels is the processor's own count; the buffer in the test has two channels in every
// case.
struct UntouchedCase
{
    const char* name;
    float cut;
    int inputChannels;
    int numSamples;
};

std::ostream& operator<< (std::ostream& out, const UntouchedCase& c) { return out << c.name; }

class BlockLeftUntouched : public testing::TestWithParam<UntouchedCase> {};

TEST_P (BlockLeftUntouched, WithClipAmountAndUpdateFlagKept)
{
    StrevikAudioProcessor processor;
    processor.setPlayConfigDetails (GetParam().inputChannels, GetParam().inputChannels, 44100.0, 64);
    processor.setParameter (cutParam, GetParam().cut);
    processor.setParameter (ceilingParam, -12.0f);
    processor.uiNeedsUpdate = false;
    // A mark that no pair here would leave behind: the last one, about 0 and 1, would overshoot by
    // about 0.7488.
    processor.clipAmount = 0.75f;

    juce::AudioBuffer<float> block (2, GetParam().numSamples);

    for (int i = 0; i < block.getNumSamples(); ++i)
    {
        // With the ceiling at -12 dB, a gain of about 0.25, the ramps start far above the limit,
        // so any processing would show in the samples.
        block.setSample (0, i, 1.5f - 0.1f * (float) i);
        block.setSample (1, i, -2.0f + 0.2f * (float) i);
    }

    juce::AudioBuffer<float> original (block);
    process (processor, block);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < block.getNumSamples(); ++i)
            EXPECT_EQ (bitsOf (block.getSample (channel, i)), bitsOf (original.getSample (channel, i)))
                << "channel " << channel << ", sample " << i;

    EXPECT_EQ (processor.clipAmount, 0.75f);
    EXPECT_FALSE (processor.uiNeedsUpdate);
}

// Anything other than 0 in cut skips the block, NaN and negative values included. Fewer than two
// inputs skip it too, and a block without samples has nothing to report.
INSTANTIATE_TEST_SUITE_P (ClippingEngine, BlockLeftUntouched, testing::Values (
    UntouchedCase { "CutOn", 1.0f, 2, 16 },
    UntouchedCase { "CutHalf", 0.5f, 2, 16 },
    UntouchedCase { "CutNaN", nan, 2, 16 },
    UntouchedCase { "CutNegative", -1.0f, 2, 16 },
    UntouchedCase { "Mono", 0.0f, 1, 16 },
    UntouchedCase { "NoInputs", 0.0f, 0, 16 },
    UntouchedCase { "ZeroSamples", 0.0f, 2, 0 }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST (ClippingEngine, LeavesChannelsFromTwoUpwardsAndTheMidiAlone)
{
    StrevikAudioProcessor processor;
    juce::AudioBuffer<float> block (4, 8);

    for (int channel = 0; channel < 4; ++channel)
        for (int i = 0; i < 8; ++i)
            block.setSample (channel, i, 2.0f + (float) channel);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 3);
    processor.processBlock (block, midi);

    for (int channel = 2; channel < 4; ++channel)
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ (block.getSample (channel, i), 2.0f + (float) channel);

    EXPECT_EQ (midi.getNumEvents(), 1);
    // Channel 0 went in at 2, so this shows that the block was processed and not merely skipped.
    EXPECT_FLOAT_EQ (block.getSample (0, 0), 0.998849392f);
}

TEST (ClippingEngine, ParameterChangeAppliesFromTheNextBlockWithoutRamp)
{
    StrevikAudioProcessor processor;
    auto first = stereoBlock ({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    process (processor, first);

    // 6 dB is a factor of 1.995, which brings 0.5 to 0.998, still under the ceiling of 1. The
    // expected values can therefore be plain products without clipping.
    processor.setParameter (preGainParam, 6.0f);
    processor.setParameter (postGainParam, 0.0f);
    auto second = stereoBlock ({ 0.5f, 0.5f }, { 0.25f, 0.25f });
    process (processor, second);

    // The last sample of the first block still has the old gains and the first of the second has
    // the new ones in full, which a ramp would not give.
    EXPECT_EQ (first.getSample (0, 1), 0.5f * ClippingFormula::gainOf (-0.01f));
    EXPECT_EQ (second.getSample (0, 0), 0.5f * ClippingFormula::gainOf (6.0f));
    EXPECT_EQ (second.getSample (1, 0), 0.25f * ClippingFormula::gainOf (6.0f));
}

// A float-only power differs by one ulp at these values, so they tell
// whether the gains are computed with the power in double precision.
TEST (ClippingEngine, OneUlpValuesReallyDifferInFloatOnlyPower)
{
    for (const float decibels : { -12.19f, 8.81f, 14.34f })
    {
        const float exponent = decibels * 0.05f;
        EXPECT_NE (ClippingFormula::gainOf (decibels), std::pow (10.0f, exponent)) << decibels;
    }
}

TEST (ClippingEngine, MatchesTheReferenceOverARandomSweep)
{
    std::mt19937 random (20240601);
    // Hundredths of a dB from -24 to 24, drawn as integers; one gain in twenty comes from the
    // unusual values instead.
    std::uniform_int_distribution<int> hundredths (-2400, 2400);
    std::uniform_int_distribution<int> pick (0, 19);
    std::uniform_real_distribution<float> sample (-4.0f, 4.0f);

    const float unusual[] = { -100.0f, -100.01f, -99.99f, 30.0f, -40.0f, 250.0f, nan, infinity, -infinity, 0.5f };
    auto gain = [&] { return pick (random) == 0 ? unusual[(size_t) pick (random) % std::size (unusual)]
                                                : (float) (hundredths (random) / 100.0); };
    auto switchValue = [&] { const auto p = pick (random); return p < 9 ? 0.0f : (p < 18 ? 1.0f : 0.5f); };
    auto input = [&] { return pick (random) == 0 ? unusual[(size_t) pick (random) % std::size (unusual)]
                                                 : sample (random); };

    for (int round = 0; round < 2000; ++round)
    {
        const ParameterValues parameters { 0.0f, gain(), gain(), gain(), switchValue() };
        std::vector<float> left (8), right (8);

        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] = input();
            right[i] = input();
        }

        expectSameAsReference (parameters, left, right, "round " + std::to_string (round));

        // The helper's checks don't stop the test, so without this a single fault could be
        // reported for up to 2000 rounds.
        if (HasFailure())
            return;
    }
}

// Hosts may hand over channels that share memory; the outcome must still be
// that of processing pair after pair, as the formula does.
TEST (ClippingEngine, OverlappingChannelsGoPairByPair)
{
    constexpr int numSamples = 64;
    const ParameterValues parameters { 0.0f, 6.0f, -6.0f, -1.0f, 1.0f };
    std::mt19937 random (20261215);
    std::uniform_real_distribution<float> sample (-2.0f, 2.0f);
    juce::MidiBuffer midi;

    // Offset of the right channel from the left in samples: 0 makes them the same memory, 63
    // leaves one shared sample, and negative ones put the right channel first.
    for (const auto rightOffset : { 0, 1, 5, numSamples - 1, -1, -7 })
    {
        // For -7 the left channel starts at 7 and the right at 0, so neither reaches before the
        // start of the memory.
        const auto leftOffset = std::max (0, -rightOffset);
        std::vector<float> expectedMemory ((size_t) (numSamples + std::abs (rightOffset)));

        for (auto& value : expectedMemory)
            value = sample (random);

        auto actualMemory = expectedMemory;
        float* actualChannels[] = { actualMemory.data() + leftOffset, actualMemory.data() + leftOffset + rightOffset };
        juce::AudioBuffer<float> actual (actualChannels, 2, numSamples);
        StrevikAudioProcessor processor;
        parameters.applyTo (processor);
        processor.processBlock (actual, midi);

        // With an offset of 1, right sample i is left sample i + 1: what one pair writes on the
        // right, the next reads on the left. Loading several pairs ahead would give other results.
        auto* expectedLeft = expectedMemory.data() + leftOffset;
        auto* expectedRight = expectedLeft + rightOffset;
        float expectedClipAmount = 0.0f;

        for (int i = 0; i < numSamples; ++i)
            expectedClipAmount = ClippingFormula::processPair (parameters.preGain, parameters.ceiling, parameters.postGain,
                                                               parameters.autoGain, expectedLeft[i], expectedRight[i]);

        for (size_t i = 0; i < actualMemory.size(); ++i)
            EXPECT_EQ (bitsOf (actualMemory[i]), bitsOf (expectedMemory[i])) << "right channel " << rightOffset << ", sample " << i;

        EXPECT_EQ (bitsOf (processor.clipAmount), bitsOf (expectedClipAmount)) << "right channel " << rightOffset;
    }
}
}
