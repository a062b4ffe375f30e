#pragma once

#include "StrevikParameter.h"

// A parameter as LV2 hosts see it: a control in dB over its knob's range, with
// its default and its unit, or a toggle for a switch. JUCE's LV2 client writes
// the bundle's description of each control from these answers and the knob
// range, and carries the values unnormalised (JUCE_LV2_UNNORMALISED_PARAMETERS),
// so a control's value reaches the processor as it is, as in every format.
// VST hosts are told 0 as every default, no unit and no toggles, and a VST 3
// host's 0..1 reaches the processor as 0..1 dB; these answers are LV2's alone.
class Lv2Parameter final : public StrevikParameter
{
public:
    using StrevikParameter::StrevikParameter;

    float getDefaultValue() const override  { return row.defaultValue; }
    juce::String getLabel() const override  { return row.unit; }
    bool isBoolean() const override         { return row.kind == ParameterKind::onOffSwitch; }
};
