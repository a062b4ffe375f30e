#include "ParameterSettings.h"

#include "processor/Parameters.h"

#include "Arguments.h"
#include "StrevikState.h"

namespace
{
struct ParameterSetting
{
    juce::String name;
    juce::String valueText;
    float value = 0.0f;
};

juce::String parseSetting (const juce::String& text, ParameterSetting& setting)
{
    if (! text.containsChar ('='))
        return "--set takes NAME=VALUE, not \"" + text + "\"";

    setting.name = text.upToFirstOccurrenceOf ("=", false, false).trim();
    setting.valueText = text.fromFirstOccurrenceOf ("=", false, false).trim();

    double number = 0.0;

    if (! readNumber (setting.valueText, number))
        return "the value of " + setting.name + " is not a number: \"" + setting.valueText + "\"";

    setting.value = (float) number;
    return {};
}

// VST 2.4 hosts see names cut to 15 characters; users type them whole.
juce::String nameUsersType (const juce::String& reportedName)
{
    const auto full = StrevikState::fullParameterName (reportedName);
    return full.isNotEmpty() ? full : reportedName;
}

int findParameter (const juce::StringArray& reportedNames, const juce::String& name)
{
    for (int i = 0; i < reportedNames.size(); ++i)
        if (name.equalsIgnoreCase (reportedNames[i]) || name.equalsIgnoreCase (nameUsersType (reportedNames[i])))
            return i;

    return -1;
}

juce::String unknownParameter (const juce::StringArray& reportedNames, const juce::String& name)
{
    juce::StringArray names;

    for (const auto& reported : reportedNames)
        names.add ("\"" + nameUsersType (reported) + "\"");

    return "unknown parameter \"" + name + "\"; the plug-in has " + names.joinIntoString (", ");
}

// The plug-in writes the value it holds as a double with six significant digits.
juce::String checkReportedValue (const juce::String& reportedName, const ParameterSetting& setting,
                                 const juce::String& reportedValue)
{
    if (reportedValue == juce::String ((double) setting.value))
        return {};

    return nameUsersType (reportedName) + " did not take the value " + setting.valueText
         + ": the plug-in reports " + reportedValue;
}
}

juce::String ParameterSettings::apply (const juce::StringArray& settings, juce::MemoryBlock& state, Target& target)
{
    const auto reportedNames = target.parameterNames();
    juce::Array<ParameterSetting> parsed;
    juce::Array<int> indices;

    for (const auto& text : settings)
    {
        ParameterSetting setting;

        if (auto problem = parseSetting (text, setting); problem.isNotEmpty())
            return problem;

        const auto index = findParameter (reportedNames, setting.name);

        if (index < 0)
            return unknownParameter (reportedNames, setting.name);

        StrevikState::setParameterText (state, nameUsersType (reportedNames[index]), setting.valueText);
        parsed.add (setting);
        indices.add (index);
    }

    if (! target.takeState (state))
        return "the plug-in does not take a saved state";

    // A parameter set twice holds the later value.
    juce::Array<int> checked;

    for (int i = parsed.size(); --i >= 0;)
        if (checked.addIfNotAlreadyThere (indices[i]))
            if (auto problem = checkReportedValue (reportedNames[indices[i]], parsed[i], target.valueText (indices[i]));
                problem.isNotEmpty())
                return problem;

    return {};
}

juce::String ParameterSettings::optionHelp()
{
    return R"help(  --set "NAME=VALUE"    set a parameter in its own unit (dB, or 0/1 for switches);
                        names as the plug-in reports them, in any letter case;
                        may be repeated
)help";
}

juce::String ParameterSettings::parametersHelp()
{
    juce::StringArray names;

    for (const auto& parameter : parameterTable)
        names.add ("\"" + juce::String (parameter.name) + "\"");

    return "Parameters: " + names.joinIntoString (", ") + ".\n";
}
