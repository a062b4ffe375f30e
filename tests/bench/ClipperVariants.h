#pragma once

#include "JuceOversamplingReference.h"
#include "processor/oversampling/OversampledClipper.h"
#include "support/DeviceUnderTest.h"

#include <memory>
#include <string>
#include <vector>

// The clippers measured side by side: the engine at the sample rate (mode 1),
// the oversampled clipper in each mode without the ceiling hold, holding
// sample peaks and holding the true peak, and the JUCE reference at the same
// factors (it goes up to 16).
struct ClipperVariant
{
    int factor;
    CeilingHoldMode hold;
    bool reference;

    bool holdCeiling() const noexcept { return hold != CeilingHoldMode::off; }

    std::string name() const
    {
        if (reference)
            return "reference " + std::to_string (factor) + "x";

        if (factor == 1)
            return "1x";

        return std::to_string (factor) + "x" + (hold == CeilingHoldMode::samplePeak ? " held" : (hold == CeilingHoldMode::truePeak ? " true peak" : ""));
    }
};

inline std::vector<ClipperVariant> clipperVariants()
{
    std::vector<ClipperVariant> variants { { 1, CeilingHoldMode::off, false } };

    for (int factor = 2; factor <= OversampledClipper::maximumFactor; factor *= 2)
    {
        for (const auto hold : { CeilingHoldMode::off, CeilingHoldMode::samplePeak, CeilingHoldMode::truePeak })
            variants.push_back ({ factor, hold, false });

        if (factor <= 16)
            variants.push_back ({ factor, CeilingHoldMode::off, true });
    }

    return variants;
}

class ClipperVariantRunner
{
public:
    static constexpr int maximumBlockLength = 512;

    ClipperVariantRunner (const ClipperVariant& variantToRun, const GainParameters& valuesToUse, double rate = 48000.0)
        : variant (variantToRun), values (valuesToUse), gains (engine.gainsFor (values)), sampleRate (rate)
    {
        if (variant.reference)
        {
            reference = std::make_unique<JuceOversamplingReference> (variant.factor, maximumBlockLength);
        }
        else if (variant.factor > 1)
        {
            clipper = std::make_unique<OversampledClipper>();
            clipper->prepare (sampleRate);
        }
    }

    // Blocks of at most maximumBlockLength. Not inlined, so that callgrind can
    // count its instructions alone.
    __attribute__ ((noinline)) void process (float* left, float* right, int numSamples) noexcept
    {
        if (reference != nullptr)
            reference->process (left, right, numSamples, gains);
        else if (clipper != nullptr)
            clipper->process (left, right, numSamples, gains, variant.factor, variant.hold);
        else
            engine.processBlock (left, right, numSamples, values);
    }

    double latency() const noexcept
    {
        return reference != nullptr ? reference->latency()
                                    : (clipper != nullptr ? OversampledClipper::latencySamples (variant.factor, sampleRate) : 0.0);
    }

private:
    ClipperVariant variant;
    ClippingEngine engine;
    GainParameters values;
    ClippingGains gains;
    double sampleRate;
    std::unique_ptr<JuceOversamplingReference> reference;
    std::unique_ptr<OversampledClipper> clipper;
};

// The variant as the device under test of the measurements in tests/support
// (a fresh one at each call, prepared for the rate), and what they need to know of it.
inline DeviceFactory deviceFactory (const ClipperVariant& variant, const GainParameters& values, double sampleRate)
{
    return [variant, values, sampleRate]
    {
        auto runner = std::make_shared<ClipperVariantRunner> (variant, values, sampleRate);
        return StereoProcess ([runner] (float* left, float* right, int numSamples) { runner->process (left, right, numSamples); });
    };
}

inline DeviceSetup deviceSetup (const ClipperVariant& variant, double sampleRate)
{
    return { sampleRate, ClipperVariantRunner::maximumBlockLength,
             ClipperVariantRunner (variant, { 0.0f, 0.0f, 0.0f, 0.0f }, sampleRate).latency() };
}
