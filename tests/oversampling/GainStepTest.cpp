#include "OversampledDevice.h"

#include <gtest/gtest.h>

#include <cmath>

// Each gain travels with the audio: a step of Pre Gain, Ceiling, Post Gain or
// Auto Gain between two blocks, mid-stream, reaches the output the latency
// later. A full-scale 200 Hz tone at 48 kHz, in blocks of 93 (so that the
// step falls inside the clipper's chunk, at a crest of the tone, where its
// clipped top shows the gains), at every factor, held or not:
// - held, no output sample passes the bound of the old setting (ceiling times
//   make-up times post gain) before the step reaches the output, or the new
//   one's from then on;
// - unheld, the same with the overshoot the steady tone shows at either
//   setting and 5 % more; within 8 samples of the step's arrival, where the
//   band-limited output passes from one level to the other and rings as any
//   band-limited step does (by up to 9 % of its height), the larger bound with
//   10 % more;
// - no dropout: outside those 8 samples no output sample falls more than a
//   quarter of the bound below the steady output of the setting in force
//   (which the hold's envelope, reacting to the step, may dip by up to an
//   eighth).
namespace
{
constexpr int length = 3720, blockLength = 93, stepAt = 20 * blockLength, transition = 8;
constexpr double steadyMargin = 1.05, transitionMargin = 1.10, dropoutShare = 0.25;

struct GainStep
{
    const char* name;
    GainParameters before, after;
};

std::ostream& operator<< (std::ostream& out, const GainStep& step)
{
    return out << step.name;
}

const GainStep steps[] = {
    { "CeilingUpWithAutoGain", { 6.0f, -12.0f, 0.0f, 1.0f }, { 6.0f, -3.0f, 0.0f, 1.0f } },
    { "CeilingDownWithAutoGain", { 6.0f, -3.0f, 0.0f, 1.0f }, { 6.0f, -12.0f, 0.0f, 1.0f } },
    { "CeilingUp", { 6.0f, -12.0f, 0.0f, 0.0f }, { 6.0f, -3.0f, 0.0f, 0.0f } },
    { "CeilingDown", { 6.0f, -3.0f, 0.0f, 0.0f }, { 6.0f, -12.0f, 0.0f, 0.0f } },
    { "PreGainUp", { 0.0f, -6.0f, 0.0f, 0.0f }, { 12.0f, -6.0f, 0.0f, 0.0f } },
    { "PreGainDown", { 12.0f, -6.0f, 0.0f, 0.0f }, { 0.0f, -6.0f, 0.0f, 0.0f } },
    { "PostGainDown", { 6.0f, -6.0f, 0.0f, 0.0f }, { 6.0f, -6.0f, -12.0f, 0.0f } },
    { "PostGainUp", { 6.0f, -6.0f, -12.0f, 0.0f }, { 6.0f, -6.0f, 0.0f, 0.0f } },
    { "AutoGainOn", { 6.0f, -12.0f, 0.0f, 0.0f }, { 6.0f, -12.0f, 0.0f, 1.0f } },
    { "AutoGainOff", { 6.0f, -12.0f, 0.0f, 1.0f }, { 6.0f, -12.0f, 0.0f, 0.0f } },
};

// The tone through the mode in blocks, with the gains of `before` for the
// blocks before stepAt and of `after` from there on.
std::vector<float> throughSteppedGains (const ClipperMode& mode, const GainParameters& before, const GainParameters& after)
{
    auto left = ClipperSignals::sine (200.0, length, 1.0), right = left;
    OversampledClipper clipper;
    const auto gainsBefore = ClipperSignals::gainsOf (before), gainsAfter = ClipperSignals::gainsOf (after);

    for (int start = 0; start < length; start += blockLength)
        clipper.process (left.data() + start, right.data() + start, std::min (blockLength, length - start),
                         start < stepAt ? gainsBefore : gainsAfter, mode.factor, mode.hold);

    return left;
}

double largestOver (const std::vector<float>& output, double bound)
{
    double largest = 0.0;

    for (const auto sample : output)
        largest = std::max (largest, std::abs (sample) / bound);

    return largest;
}

class GainSteps : public testing::TestWithParam<GainStep> {};

TEST_P (GainSteps, ReachTheOutputWithTheirAudioWithoutOvershootOrDropout)
{
    const auto& step = GetParam();
    const double boundBefore = OversampledDevice::outputCeiling (step.before), boundAfter = OversampledDevice::outputCeiling (step.after);

    for (const auto factor : OversampledDevice::factors)
        for (const auto hold : OversampledDevice::holds)
        {
            const ClipperMode mode { factor, hold };
            const auto arrival = stepAt + OversampledDevice::latency (mode);
            const auto output = throughSteppedGains (mode, step.before, step.after);
            const auto steadyBefore = throughSteppedGains (mode, step.before, step.before);
            const auto steadyAfter = throughSteppedGains (mode, step.after, step.after);
            const auto margin = hold != CeilingHoldMode::off ? 1.0
                                                             : steadyMargin * std::max (largestOver (steadyBefore, boundBefore), largestOver (steadyAfter, boundAfter));

            for (int n = 0; n < length; ++n)
            {
                const auto magnitude = std::abs ((double) output[(size_t) n]);
                const auto inTransition = std::abs (n - arrival) <= transition;
                const auto bound = n < arrival ? boundBefore : boundAfter;
                const auto allowed = hold == CeilingHoldMode::off && inTransition ? transitionMargin * margin * std::max (boundBefore, boundAfter)
                                                                                   : margin * bound;
                ASSERT_LE (magnitude, allowed) << mode << ", " << n - arrival << " samples after the step reaches the output";

                const auto& steady = n < arrival ? steadyBefore : steadyAfter;

                if (! inTransition)
                {
                    ASSERT_GE (magnitude, std::abs (steady[(size_t) n]) - dropoutShare * bound)
                        << mode << ", " << n - arrival << " samples after the step reaches the output";
                }
            }
        }
}

INSTANTIATE_TEST_SUITE_P (OversampledClipper, GainSteps, testing::ValuesIn (steps), [] (const auto& testCase) { return std::string (testCase.param.name); });
}
