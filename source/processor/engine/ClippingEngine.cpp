#include "ClippingEngine.h"

#include "ClippingSteps.h"
#include "GainConversion.h"

#include <cstring>

namespace
{
// Convert: the parameter values to linear gains. The make-up gain restores
// 40 % of the level the ceiling takes away, in dB.
ClippingGains convertToGains (const GainParameters& values) noexcept
{
    const auto makeUpDb = values.autoGain != 0.0f ? -((double) values.ceiling * 0.4) : 0.0;

    return { decibelsToGain (values.preGain),
             decibelsToGain (values.ceiling),
             (float) decibelsToGain (makeUpDb),
             decibelsToGain (values.postGain) };
}

// Multiply, clip, make up, multiply: a whole channel. A plain loop of
// multiplies and compares, which the compiler vectorises. The gains come by
// value: the engine's own copy could share memory with the samples as far as
// the compiler knows, which keeps it from vectorising.
void processChannel (float* samples, int numSamples, const ClippingGains gains) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = madeUpAndScaled (clippedAtCeiling (samples[i] * gains.preGain, gains.ceilingGain), gains);
}
}

ClippingEngine::ClippingEngine() noexcept
    : lastValues { 0.0f, 0.0f, 0.0f, 0.0f },
      gains (convertToGains (lastValues))
{
}

const ClippingGains& ClippingEngine::gainsFor (const GainParameters& values) noexcept
{
    static_assert (sizeof (GainParameters) == 4 * sizeof (float), "compared as raw bits");

    if (std::memcmp (&values, &lastValues, sizeof (GainParameters)) != 0)
    {
        lastValues = values;
        gains = convertToGains (values);
    }

    return gains;
}

// Step by step in the order of the formula, so that even two references to the
// same sample come out as the formula says.
float ClippingEngine::processPair (float& left, float& right, const GainParameters& values) noexcept
{
    const auto& pairGains = gainsFor (values);

    left *= pairGains.preGain;
    right *= pairGains.preGain;

    const auto leftOvershoot = overshootPastCeiling (left, pairGains.ceilingGain);
    left = clippedAtCeiling (left, pairGains.ceilingGain);
    const auto rightOvershoot = overshootPastCeiling (right, pairGains.ceilingGain);
    right = clippedAtCeiling (right, pairGains.ceilingGain);

    left = madeUpAndScaled (left, pairGains);
    right = madeUpAndScaled (right, pairGains);
    return largerOvershoot (leftOvershoot, rightOvershoot);
}

std::optional<float> ClippingEngine::processBlock (float* left, float* right, int numSamples,
                                                   const GainParameters& values) noexcept
{
    if (numSamples <= 0)
        return {};

    const auto& blockGains = gainsFor (values);
    const auto last = numSamples - 1;
    const auto lastPairOvershoot = largerOvershoot (overshootPastCeiling (left[last] * blockGains.preGain, blockGains.ceilingGain),
                                                    overshootPastCeiling (right[last] * blockGains.preGain, blockGains.ceilingGain));

    processChannel (left, numSamples, blockGains);
    processChannel (right, numSamples, blockGains);
    return lastPairOvershoot;
}
