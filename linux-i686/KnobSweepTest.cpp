#include "knob-sweep/KnobSweep.h"
#include "processor/engine/ClippingEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

// The engine built for this architecture against the output bits that a
// native x86-64 Linux build of the formula gives, for every knob value.
namespace
{
GainParameters valuesFor (const KnobSweep::Settings& settings)
{
    return { settings.preGain, settings.ceiling, settings.postGain, settings.autoGain };
}

class KnobSweepOnThisBuild : public ::testing::Test
{
protected:
    const std::vector<std::uint32_t> expectedBits = KnobSweep::readExpectedBits (STREVIK_KNOB_SWEEP_BITS);
    ClippingEngine engine;
};

TEST_F (KnobSweepOnThisBuild, BlocksGiveTheNativeBits)
{
    const auto differences = KnobSweep::differencesFrom (expectedBits, [&] (const KnobSweep::Settings& settings)
    {
        KnobSweep::Block output;
        auto* left = output.data();
        auto* right = output.data() + KnobSweep::pairsPerBlock;
        std::copy_n (KnobSweep::inputLeft, KnobSweep::pairsPerBlock, left);
        std::copy_n (KnobSweep::inputRight, KnobSweep::pairsPerBlock, right);
        engine.processBlock (left, right, KnobSweep::pairsPerBlock, valuesFor (settings));
        return output;
    });

    EXPECT_TRUE (differences.empty()) << differences;
}

TEST_F (KnobSweepOnThisBuild, PairByPairGivesTheNativeBits)
{
    const auto differences = KnobSweep::differencesFrom (expectedBits, [&] (const KnobSweep::Settings& settings)
    {
        KnobSweep::Block output;

        for (int i = 0; i < KnobSweep::pairsPerBlock; ++i)
        {
            auto& left = output[(std::size_t) i];
            auto& right = output[(std::size_t) (KnobSweep::pairsPerBlock + i)];
            left = KnobSweep::inputLeft[i];
            right = KnobSweep::inputRight[i];
            engine.processPair (left, right, valuesFor (settings));
        }

        return output;
    });

    EXPECT_TRUE (differences.empty()) << differences;
}
}
