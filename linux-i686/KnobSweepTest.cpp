#include "knob-sweep/KnobSweep.h"
#include "processor/ProcessorTestSupport.h"

#include <gtest/gtest.h>

// The processor built for this architecture against the output bits that a
// native x86-64 Linux build of the formula gives, for every knob value.
namespace
{
class KnobSweepOnThisBuild : public ::testing::Test
{
protected:
    void set (const KnobSweep::Settings& settings)
    {
        const ParameterValues values { 0.0f, settings.preGain, settings.ceiling, settings.postGain, settings.autoGain };
        values.applyTo (processor);
    }

    const std::vector<std::uint32_t> expectedBits = KnobSweep::readExpectedBits (STREVIK_KNOB_SWEEP_BITS);
    StrevikAudioProcessor processor;
};

TEST_F (KnobSweepOnThisBuild, BlocksGiveTheNativeBits)
{
    juce::MidiBuffer midi;

    const auto differences = KnobSweep::differencesFrom (expectedBits, [&] (const KnobSweep::Settings& settings)
    {
        set (settings);
        juce::AudioBuffer<float> block (2, KnobSweep::pairsPerBlock);
        block.copyFrom (0, 0, KnobSweep::inputLeft, KnobSweep::pairsPerBlock);
        block.copyFrom (1, 0, KnobSweep::inputRight, KnobSweep::pairsPerBlock);
        processor.processBlock (block, midi);

        KnobSweep::Block output;
        std::copy_n (block.getReadPointer (0), KnobSweep::pairsPerBlock, output.begin());
        std::copy_n (block.getReadPointer (1), KnobSweep::pairsPerBlock, output.begin() + KnobSweep::pairsPerBlock);
        return output;
    });

    EXPECT_TRUE (differences.empty()) << differences;
}

TEST_F (KnobSweepOnThisBuild, PairByPairGivesTheNativeBits)
{
    const auto differences = KnobSweep::differencesFrom (expectedBits, [&] (const KnobSweep::Settings& settings)
    {
        set (settings);
        KnobSweep::Block output;

        for (int i = 0; i < KnobSweep::pairsPerBlock; ++i)
        {
            auto& left = output[(std::size_t) i];
            auto& right = output[(std::size_t) (KnobSweep::pairsPerBlock + i)];
            left = KnobSweep::inputLeft[i];
            right = KnobSweep::inputRight[i];
            processor.processStereoSample (left, right);
        }

        return output;
    });

    EXPECT_TRUE (differences.empty()) << differences;
}
}
