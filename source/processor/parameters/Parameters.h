#pragma once

#include <array>
#include <cstddef>

// The five automatable parameters, addressed by index. Values travel in their
// own units: dB for the three gains, 0 or 1 for the two switches.
enum ParameterIndex
{
    cutParam = 0,
    preGainParam,
    ceilingParam,
    postGainParam,
    autoGainParam,
    totalNumParams
};

enum class ParameterKind
{
    gain,       // dB, turned with a knob
    onOffSwitch // any value but 0 is on; the editor and the saved state take 0 or 1
};

struct Parameter
{
    ParameterIndex index;
    const char* id;         // the lasting identifier; LV2 hosts know the control by it
    const char* name;       // as hosts show it
    const char* shortName;  // the label on a switch, or nullptr
    const char* stateTag;   // the saved state's element
    const char* unit;       // "dB", or "" for a switch
    ParameterKind kind;
    float defaultValue;
    float knobMinimum, knobMaximum;
    const char* tooltip;    // the knob's, or nullptr
};

// One row a parameter, in index order.
inline constexpr std::array<Parameter, totalNumParams> parameterTable { {
    { cutParam,      "cut",       "Cut (Bypass)",           "CUT", "Cut",      "",   ParameterKind::onOffSwitch, 0.0f,   0.0f,   1.0f, nullptr },
    { preGainParam,  "pre_gain",  "Pre Gain",               nullptr, "PreGain",  "dB", ParameterKind::gain,      0.0f, -24.0f, 24.0f, "Boost or lower input signal." },
    { ceilingParam,  "ceiling",   "Ceiling",                nullptr, "Ceiling",  "dB", ParameterKind::gain,      0.0f, -24.0f,  0.0f, "Lower brickwall ceiling on signal." },
    { postGainParam, "post_gain", "Post Gain",              nullptr, "PostGain", "dB", ParameterKind::gain,    -0.01f, -24.0f, 24.0f, "Make-up gain compensation." },
    { autoGainParam, "auto_gain", "Auto Gain Compensation", "AGC", "AutoGain", "",   ParameterKind::onOffSwitch, 1.0f,   0.0f,   1.0f, nullptr },
} };

// The order of the elements in the saved state.
inline constexpr std::array<ParameterIndex, totalNumParams> savedStateOrder { preGainParam, ceilingParam, postGainParam,
                                                                             autoGainParam, cutParam };

inline constexpr bool isParameterIndex (int index) noexcept
{
    return index >= 0 && index < totalNumParams;
}

static_assert ([] {
    for (int i = 0; i < totalNumParams; ++i)
        if (parameterTable[(std::size_t) i].index != i)
            return false;

    return true;
}(), "one row a parameter, in index order");
