#include "ParameterSettings.h"

#include "processor/state/NumberText.h"
#include "processor/parameters/Parameters.h"

#include "Arguments.h"
#include "StrevikState.h"

#include <map>

namespace
{
struct ParameterSetting
{
    juce::String name;
    juce::String valueText;
    float value = 0.0f;
};

juce::String splitSetting (const juce::String& text, juce::String& name, juce::String& valueText)
{
    if (! text.containsChar ('='))
        return "--set takes NAME=VALUE, not \"" + text + "\"";

    name = text.upToFirstOccurrenceOf ("=", false, false).trim();
    valueText = text.fromFirstOccurrenceOf ("=", false, false).trim();
    return {};
}

juce::String parseParameterValue (ParameterSetting& setting)
{
    double number = 0.0;

    if (! readNumber (setting.valueText, number))
        return "the value of " + setting.name + " is not a number: \"" + setting.valueText + "\"";

    setting.value = (float) number;
    return {};
}

juce::String choicesOf (const Setting& setting)
{
    juce::StringArray values;

    for (const auto& choice : setting)
        values.add (juce::String (choice.value));

    return values.joinIntoString (", ");
}

// A setting takes one of its choices, written as a whole number.
juce::String parseSettingValue (const Setting& setting, const juce::String& valueText, int& value)
{
    const auto number = readWholeNumber (valueText);

    if (! number.has_value() || ! setting.allows (*number))
        return juce::String (setting.name) + " takes one of " + choicesOf (setting) + ", not \"" + valueText + "\"";

    value = *number;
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
    std::map<const Setting*, int> chosenSettings;

    for (const auto& text : settings)
    {
        ParameterSetting setting;

        if (auto problem = splitSetting (text, setting.name, setting.valueText); problem.isNotEmpty())
            return problem;

        if (const auto* pluginSetting = StrevikState::findSetting (setting.name))
        {
            int value = 0;

            if (auto problem = parseSettingValue (*pluginSetting, setting.valueText, value); problem.isNotEmpty())
                return problem;

            StrevikState::setSettingValue (state, *pluginSetting, value);
            chosenSettings[pluginSetting] = value;
            continue;
        }

        if (auto problem = parseParameterValue (setting); problem.isNotEmpty())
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

    const auto stateNow = target.state();

    for (const auto& [setting, value] : chosenSettings)
        if (StrevikState::settingValue (stateNow, *setting) != value)
            return juce::String (setting->name) + " did not take the value " + juce::String (value)
                 + ": this build of the plug-in has no such setting";

    return {};
}

juce::String ParameterSettings::optionHelp()
{
    return R"help(  --set "NAME=VALUE"    set a parameter in its own unit (dB, or 0/1 for switches),
                        or a setting to one of its choices; names as the
                        plug-in reports them, in any letter case; may be repeated
)help";
}

juce::String ParameterSettings::parametersHelp()
{
    juce::StringArray names;

    for (const auto& parameter : parameterTable)
        names.add ("\"" + juce::String (parameter.name) + "\"");

    return "Parameters: " + names.joinIntoString (", ") + ".\n";
}

juce::String ParameterSettings::settingsHelp()
{
    juce::StringArray lines;

    for (const auto& setting : settingTable)
        lines.add ("  " + juce::String (setting.name) + ": " + choicesOf (setting) + " (default "
                   + juce::String (setting.defaultValue) + ")");

    return "Settings:\n" + lines.joinIntoString ("\n") + "\n";
}
