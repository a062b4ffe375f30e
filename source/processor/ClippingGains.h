#pragma once

// The parameter values the engine's gains are worked out from, in their own
// units: dB for the three gains, the Auto Gain switch as it was set.
struct GainParameters
{
    float preGain, ceiling, postGain, autoGain;
};

// The engine's four linear gains.
struct ClippingGains
{
    float preGain, ceilingGain, autoGain, postGain;
};

// Keeps the gains of the parameter values it saw last and works them out again
// only when one of those values changes. Values are compared by their bits, so
// a NaN matches itself and -0 is told apart from +0; equal bits always give
// equal gains, so the cached gains are exactly the ones a fresh conversion gives.
class ClippingGainCache
{
public:
    ClippingGainCache() noexcept;

    const ClippingGains& gainsFor (const GainParameters& values) noexcept;

private:
    GainParameters lastValues;
    ClippingGains gains;
};
