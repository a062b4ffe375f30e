#pragma once

#include <algorithm>
#include <cmath>

// The clipper's arithmetic written out independently of the plug-in, to
// check what comes out of the built modules. Gains are in dB.
struct ClipperSettings
{
    float preGain = 0.0f;
    float ceiling = 0.0f;
    float postGain = -0.01f;
    bool autoGain = true;
};

inline float linearGain (float decibels)
{
    return (float) std::pow (10.0, (double) (decibels * 0.05f));
}

inline float expectedOutput (float sample, const ClipperSettings& settings)
{
    const auto ceilingGain = linearGain (settings.ceiling);
    const auto clipped = std::clamp (sample * linearGain (settings.preGain), -ceilingGain, ceilingGain);
    const auto makeUpDecibels = settings.autoGain ? -((double) settings.ceiling * 0.4) : 0.0;
    const auto makeUp = (float) std::pow (10.0, makeUpDecibels * 0.05);
    return (clipped * makeUp) * linearGain (settings.postGain);
}
