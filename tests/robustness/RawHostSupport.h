#pragma once

#include "support/ClippingFormula.h"

#include <cmath>
#include <cstdlib>
#include <vector>

// What the lifecycle loops and the host-fault tests through the built modules
// share: a test signal, the formula's output for it, and the loop sizes.
namespace rawhost
{
constexpr int instancesAlive = 64;
constexpr int preGainParameter = 1, ceilingParameter = 2;

// Rounds of the lifecycle loop; the valgrind run asks for fewer.
inline int lifecycleRounds (int fallback)
{
    const auto* text = std::getenv ("STREVIK_LIFECYCLE_ROUNDS");
    return text != nullptr ? std::atoi (text) : fallback;
}

inline std::vector<float> testSignal (int numSamples, float phase)
{
    std::vector<float> samples ((size_t) numSamples);

    for (int i = 0; i < numSamples; ++i)
        samples[(size_t) i] = 1.6f * std::sin (0.02f * (float) i + phase);

    return samples;
}

// The formula's output within a few units in the last place, as
// EXPECT_FLOAT_EQ takes it: the modules' maths library may round the powers
// of ten differently from the test's.
inline bool nearlyEqual (float a, float b)
{
    return a == b || std::abs (a - b) <= 4.0f * std::nextafter (std::abs (b), INFINITY) - 4.0f * std::abs (b);
}

inline int samplesOffFormula (const std::vector<float>& input, const std::vector<float>& output, const ClippingFormula::Settings& settings)
{
    int off = 0;

    for (size_t i = 0; i < input.size(); ++i)
        if (! nearlyEqual (output[i], ClippingFormula::outputOf (input[i], settings)))
            ++off;

    return off;
}
}
