// Every knob value through the VST 3 side of Strevik.dll, whose powers of ten
// come from the Windows C runtime, against the bits the formula gives on Linux.
#include "Vst3Host.h"
#include "knob-sweep/KnobSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace Steinberg;

TEST (Vst3KnobSweep, EveryKnobValueGivesTheBitsOfTheFormulaOnLinux)
{
    Vst3Instance plugin;
    plugin.startProcessing (KnobSweep::pairsPerBlock);

    const auto differences = KnobSweep::differencesFrom (KnobSweep::readExpectedBits (STREVIK_KNOB_SWEEP_BITS),
                                                         [&] (const KnobSweep::Settings& settings)
    {
        ParameterChanges changes;
        const double values[] = { 0.0, settings.preGain, settings.ceiling, settings.postGain, settings.autoGain };

        for (Vst::ParamID id = 0; id < std::size (values); ++id)
            changes.add (id, values[id]);

        std::vector<float> left (std::begin (KnobSweep::inputLeft), std::end (KnobSweep::inputLeft));
        std::vector<float> right (std::begin (KnobSweep::inputRight), std::end (KnobSweep::inputRight));
        plugin.process (left, right, 2, KnobSweep::pairsPerBlock, &changes);

        KnobSweep::Block output;
        std::copy (left.begin(), left.end(), output.begin());
        std::copy (right.begin(), right.end(), output.begin() + KnobSweep::pairsPerBlock);
        return output;
    });

    plugin.stopProcessing();
    EXPECT_TRUE (differences.empty()) << differences;
}
