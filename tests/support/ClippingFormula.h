#pragma once

#include "processor/parameters/Parameters.h"

#include <cmath>

// The clipping formulas written out plainly, one step a line, so that the
// processor's output can be compared with them bit for bit.
namespace ClippingFormula
{
inline float gainOf (float decibels)
{
    if (! (decibels > -100.0f))
        return 0.0f;

    const float exponent = decibels * 0.05f;
    return (float) std::pow (10.0, (double) exponent);
}

inline float makeUpGainOf (float ceilingDecibels, float autoGainSwitch)
{
    const double decibels = autoGainSwitch != 0.0f ? -((double) ceilingDecibels * 0.4) : 0.0;

    if (! (decibels > -100.0))
        return 0.0f;

    return (float) std::pow (10.0, decibels * 0.05);
}

inline float clip (float& sample, float ceilingGain)
{
    if (sample > ceilingGain)
    {
        const float overshoot = sample - ceilingGain;
        sample = ceilingGain;
        return overshoot;
    }

    if (-ceilingGain > sample)
    {
        const float overshoot = -(sample + ceilingGain);
        sample = -ceilingGain;
        return overshoot;
    }

    return 0.0f;
}

// Processes one pair with the parameter values given and returns its clip amount.
inline float processPair (float preGainDb, float ceilingDb, float postGainDb, float autoGainSwitch,
                          float& left, float& right)
{
    const float preGain = gainOf (preGainDb);
    const float ceilingGain = gainOf (ceilingDb);
    const float postGain = gainOf (postGainDb);

    left = left * preGain;
    right = right * preGain;

    const float leftOvershoot = clip (left, ceilingGain);
    const float rightOvershoot = clip (right, ceilingGain);
    const float clipAmount = rightOvershoot > leftOvershoot ? rightOvershoot : leftOvershoot;

    const float makeUpGain = makeUpGainOf (ceilingDb, autoGainSwitch);
    left = (left * makeUpGain) * postGain;
    right = (right * makeUpGain) * postGain;
    return clipAmount;
}

// The four values the formula reads, at the plug-in's defaults unless given.
struct Settings
{
    float preGain = parameterTable[preGainParam].defaultValue;
    float ceiling = parameterTable[ceilingParam].defaultValue;
    float postGain = parameterTable[postGainParam].defaultValue;
    float autoGain = parameterTable[autoGainParam].defaultValue;
};

// What one sample becomes; the other sample of its pair has no say in it.
inline float outputOf (float sample, const Settings& settings = {})
{
    float otherSample = 0.0f;
    processPair (settings.preGain, settings.ceiling, settings.postGain, settings.autoGain, sample, otherSample);
    return sample;
}

// Whether the ceiling clips the sample.
inline bool isClipped (float sample, const Settings& settings = {})
{
    float otherSample = 0.0f;
    return processPair (settings.preGain, settings.ceiling, settings.postGain, settings.autoGain, sample, otherSample) > 0.0f;
}
}
