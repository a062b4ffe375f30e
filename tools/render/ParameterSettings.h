#pragma once

#include <juce_core/juce_core.h>

// The plug-in's parameters and settings as the tools take them on the command
// line: --set "NAME=VALUE", a parameter's value in its own unit (dB, or 0 and
// 1 for the switches) under the name the plug-in reports, or a setting's
// value, one of its choices, under its name; names in any letter case.
// Values go into the plug-in through its saved-state block, so they arrive
// exactly, never normalised on the way.
namespace ParameterSettings
{
// What the settings need of the plug-in they go to.
class Target
{
public:
    virtual ~Target() = default;

    // The parameters' names as the plug-in reports them, in index order.
    virtual juce::StringArray parameterNames() = 0;

    // Hands a saved-state block to the plug-in; false when it cannot.
    virtual bool takeState (const juce::MemoryBlock& block) = 0;

    // The value the plug-in reports for a parameter, as text.
    virtual juce::String valueText (int parameterIndex) = 0;

    // The plug-in's saved-state block as it now stands.
    virtual juce::MemoryBlock state() = 0;
};

// Writes every "NAME=VALUE" into state, hands state to the target and checks
// that the target reports each value back. Returns the error, or an empty text.
juce::String apply (const juce::StringArray& settings, juce::MemoryBlock& state, Target& target);

// The lines of a tool's --help that explain --set, and the names and choices it takes.
juce::String optionHelp();
juce::String parametersHelp();
juce::String settingsHelp();
}
