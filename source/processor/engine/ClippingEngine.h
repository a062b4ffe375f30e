#pragma once

#include <optional>

// The parameter values the engine works from, in their own units: dB for the
// three gains, the Auto Gain switch as it was set.
struct GainParameters
{
    float preGain, ceiling, postGain, autoGain;
};

// The engine's four linear gains.
struct ClippingGains
{
    float preGain, ceilingGain, autoGain, postGain;
};

// The clipper's arithmetic: for each pair of samples, multiply by the pre gain,
// clip both at the ceiling, note how far the louder went past it, make up and
// multiply by the post gain. The gains are worked out again only when a value
// changes; values are compared by their bits, and equal bits always give equal
// gains, so the kept gains are exactly those a fresh conversion would give.
class ClippingEngine
{
public:
    ClippingEngine() noexcept;

    // One pair in place; returns its clip amount.
    float processPair (float& left, float& right, const GainParameters& values) noexcept;

    // Two channels of numSamples in place, which must not share memory, with
    // one set of values. Returns the clip amount of the last pair, or nothing
    // for an empty block.
    std::optional<float> processBlock (float* left, float* right, int numSamples, const GainParameters& values) noexcept;

    // The gains for these values, kept until the values change.
    const ClippingGains& gainsFor (const GainParameters& values) noexcept;

private:
    GainParameters lastValues;
    ClippingGains gains;
};
