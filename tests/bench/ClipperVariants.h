#pragma once

#include "JuceOversamplingReference.h"
#include "processor/oversampling/OversampledClipper.h"
#include "support/DeviceUnderTest.h"

#include <memory>
#include <string>
#include <vector>

// The clippers measured side by side: the engine at the sample rate (mode 1),
// the oversampled clipper in each mode with the ceiling held or not, and the
// JUCE reference at the same factors (it goes up to 16).
struct ClipperVariant
{
    int factor;
    bool holdCeiling, reference;

    std::string name() const
    {
        if (reference)
            return "reference " + std::to_string (factor) + "x";

        return factor == 1 ? std::string ("1x") : std::to_string (factor) + "x" + (holdCeiling ? " held" : "");
    }
};

inline std::vector<ClipperVariant> clipperVariants()
{
    std::vector<ClipperVariant> variants { { 1, false, false } };

    for (int factor = 2; factor <= OversampledClipper::maximumFactor; factor *= 2)
    {
        variants.push_back ({ factor, false, false });
        variants.push_back ({ factor, true, false });

        if (factor <= 16)
            variants.push_back ({ factor, false, true });
    }

    return variants;
}

class ClipperVariantRunner
{
public:
    static constexpr int maximumBlockLength = 512;

    ClipperVariantRunner (const ClipperVariant& variantToRun, const GainParameters& valuesToUse)
        : variant (variantToRun), values (valuesToUse), gains (engine.gainsFor (values))
    {
        if (variant.reference)
            reference = std::make_unique<JuceOversamplingReference> (variant.factor, maximumBlockLength);
        else if (variant.factor > 1)
            clipper = std::make_unique<OversampledClipper>();
    }

    // Blocks of at most maximumBlockLength. Not inlined, so that callgrind can
    // count its instructions alone.
    __attribute__ ((noinline)) void process (float* left, float* right, int numSamples) noexcept
    {
        if (reference != nullptr)
            reference->process (left, right, numSamples, gains);
        else if (clipper != nullptr)
            clipper->process (left, right, numSamples, gains, variant.factor, variant.holdCeiling ? CeilingHoldMode::samplePeak : CeilingHoldMode::off);
        else
            engine.processBlock (left, right, numSamples, values);
    }

    double latency() const noexcept
    {
        return reference != nullptr ? reference->latency()
                                    : (clipper != nullptr ? OversampledClipper::latencySamples (variant.factor, 48000.0) : 0.0);
    }

private:
    ClipperVariant variant;
    ClippingEngine engine;
    GainParameters values;
    ClippingGains gains;
    std::unique_ptr<JuceOversamplingReference> reference;
    std::unique_ptr<OversampledClipper> clipper;
};

// The variant as the device under test of the measurements in tests/support
// (a fresh one at each call), and what they need to know of it. Today's
// clippers take no sample rate: their filters scale with it.
inline DeviceFactory deviceFactory (const ClipperVariant& variant, const GainParameters& values, double /*sampleRate*/)
{
    return [variant, values]
    {
        auto runner = std::make_shared<ClipperVariantRunner> (variant, values);
        return StereoProcess ([runner] (float* left, float* right, int numSamples) { runner->process (left, right, numSamples); });
    };
}

inline DeviceSetup deviceSetup (const ClipperVariant& variant, double sampleRate)
{
    return { sampleRate, ClipperVariantRunner::maximumBlockLength,
             ClipperVariantRunner (variant, { 0.0f, 0.0f, 0.0f, 0.0f }).latency() };
}
