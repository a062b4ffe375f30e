#pragma once

#include "processor/engine/ClippingEngine.h"
#include "processor/parameters/Parameters.h"
#include "support/ClippingFormula.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

// The three ways of running the clipping engine that are measured side by
// side: the formula as written, the processor's own engine, and the bare
// arithmetic with the gains worked out beforehand.
enum class EngineVariant { literal, engine, floor };

inline const char* nameOf (EngineVariant variant)
{
    switch (variant)
    {
        case EngineVariant::literal: return "literal";
        case EngineVariant::engine:  return "engine";
        case EngineVariant::floor:   return "floor";
    }

    return "";
}

// Pre Gain and Ceiling in dB; the other parameters keep their defaults.
struct EngineSetting
{
    const char* name;
    float preGain, ceiling;
};

inline constexpr std::array<EngineSetting, 2> engineSettings { { { "default", 0.0f, 0.0f },
                                                                 { "clipping", 12.0f, -6.0f } } };

inline constexpr std::array<EngineVariant, 3> engineVariants { EngineVariant::literal, EngineVariant::engine,
                                                               EngineVariant::floor };

// Multiply, clip, make up, multiply with the gains known in advance: the
// simplest loop that computes what the engine computes, and the limit the
// engine is held against.
inline void processChannelAtFloor (float* samples, int numSamples, const ClippingGains& gains)
{
    const auto ceilingGain = gains.ceilingGain;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto sample = samples[i] * gains.preGain;
        const auto belowCeiling = sample > ceilingGain ? ceilingGain : sample;
        const auto clipped = -ceilingGain > belowCeiling ? -ceilingGain : belowCeiling;
        samples[i] = (clipped * gains.autoGain) * gains.postGain;
    }
}

class EngineVariantRunner
{
public:
    EngineVariantRunner (EngineVariant variantToRun, const EngineSetting& setting)
        : variant (variantToRun),
          values { setting.preGain, setting.ceiling, parameterTable[postGainParam].defaultValue,
                   parameterTable[autoGainParam].defaultValue },
          floorGains { ClippingFormula::gainOf (values.preGain), ClippingFormula::gainOf (values.ceiling),
                       ClippingFormula::makeUpGainOf (values.ceiling, values.autoGain),
                       ClippingFormula::gainOf (values.postGain) }
    {
    }

    void process (juce::AudioBuffer<float>& buffer)
    {
        auto* left = buffer.getWritePointer (0);
        auto* right = buffer.getWritePointer (1);
        const auto numSamples = buffer.getNumSamples();

        switch (variant)
        {
            case EngineVariant::literal:
                for (int i = 0; i < numSamples; ++i)
                    ClippingFormula::processPair (values.preGain, values.ceiling, values.postGain, values.autoGain,
                                                  left[i], right[i]);
                break;

            case EngineVariant::engine:
                engine.processBlock (left, right, numSamples, values);
                break;

            case EngineVariant::floor:
                processChannelAtFloor (left, numSamples, floorGains);
                processChannelAtFloor (right, numSamples, floorGains);
                break;
        }
    }

private:
    EngineVariant variant;
    GainParameters values;
    ClippingGains floorGains;
    ClippingEngine engine;
};

// Noise at up to 1.5 times full scale, the same for every run.
inline juce::AudioBuffer<float> engineTestSignal (int numFrames)
{
    juce::Random random (1234);
    juce::AudioBuffer<float> signal (2, numFrames);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numFrames; ++i)
            signal.setSample (channel, i, 3.0f * random.nextFloat() - 1.5f);

    return signal;
}
