#include "PluginSetup.h"

#include "HostedPlugin.h"
#include "PluginStateBlock.h"
#include "StrevikState.h"

#include <cmath>

namespace
{
constexpr double setupSampleRate = 44100.0;
constexpr int setupBlockSize = 512;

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

    const auto* start = setting.valueText.toRawUTF8();
    char* end = nullptr;
    const auto number = std::strtod (start, &end);

    if (setting.valueText.isEmpty() || *end != 0 || ! std::isfinite (number))
        return "the value of " + setting.name + " is not a number: \"" + setting.valueText + "\"";

    setting.value = (float) number;
    return {};
}

juce::String nameUsersType (const juce::AudioProcessorParameter& parameter)
{
    const auto reported = parameter.getName (1024);
    const auto full = StrevikState::fullParameterName (reported);
    return full.isNotEmpty() ? full : reported;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (name.equalsIgnoreCase (parameter->getName (1024)) || name.equalsIgnoreCase (nameUsersType (*parameter)))
            return parameter;

    return nullptr;
}

juce::String unknownParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    juce::StringArray names;

    for (auto* parameter : plugin.getParameters())
        names.add ("\"" + nameUsersType (*parameter) + "\"");

    return "unknown parameter \"" + name + "\"; the plug-in has " + names.joinIntoString (", ");
}

// The plug-in writes the value it holds as a double with six significant digits.
juce::String checkReportedValue (const juce::AudioProcessorParameter& parameter, const ParameterSetting& setting)
{
    const auto expected = juce::String ((double) setting.value);
    const auto reported = parameter.getCurrentValueAsText();

    if (reported == expected)
        return {};

    return nameUsersType (parameter) + " did not take the value " + setting.valueText + ": the plug-in reports " + reported;
}
}

juce::String PluginSetup::prepare (const juce::File& plugin, const juce::MemoryBlock& startState, const juce::StringArray& settings)
{
    pluginFile = plugin;

    juce::String error;
    auto instance = HostedPlugin::load (pluginFile, setupSampleRate, setupBlockSize, error);

    if (instance == nullptr)
        return "the plug-in did not load: " + error;

    state = startState.isEmpty() ? PluginStateBlock::read (*instance) : startState;

    if (StrevikState::checkBlock (state).isNotEmpty())
        return "the plug-in " + pluginFile.getFileName() + " has no saved state that this tool knows";

    juce::Array<ParameterSetting> parsed;
    juce::Array<juce::AudioProcessorParameter*> parameters;

    for (const auto& text : settings)
    {
        ParameterSetting setting;

        if (auto problem = parseSetting (text, setting); problem.isNotEmpty())
            return problem;

        auto* parameter = findParameter (*instance, setting.name);

        if (parameter == nullptr)
            return unknownParameter (*instance, setting.name);

        StrevikState::setParameterText (state, nameUsersType (*parameter), setting.valueText);
        parsed.add (setting);
        parameters.add (parameter);
    }

    if (! PluginStateBlock::write (*instance, state))
        return "the plug-in " + pluginFile.getFileName() + " does not take a saved state";

    // A parameter set twice holds the later value.
    juce::Array<juce::AudioProcessorParameter*> checked;

    for (int i = parsed.size(); --i >= 0;)
        if (checked.addIfNotAlreadyThere (parameters[i]))
            if (auto problem = checkReportedValue (*parameters[i], parsed[i]); problem.isNotEmpty())
                return problem;

    state = PluginStateBlock::read (*instance);
    return {};
}

std::unique_ptr<juce::AudioPluginInstance> PluginSetup::createInstance (double sampleRate, int blockSize, int numChannels,
                                                                        juce::String& error) const
{
    auto instance = HostedPlugin::load (pluginFile, sampleRate, blockSize, error);

    if (instance == nullptr)
        return {};

    const auto channels = juce::AudioChannelSet::canonicalChannelSet (numChannels);
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (channels);
    layout.outputBuses.add (channels);

    if (! instance->setBusesLayout (layout))
    {
        error = "the plug-in does not take " + juce::String (numChannels) + "-channel audio";
        return {};
    }

    if (! PluginStateBlock::write (*instance, state))
    {
        error = "the plug-in does not take a saved state";
        return {};
    }

    instance->setNonRealtime (true);
    instance->prepareToPlay (sampleRate, blockSize);
    return instance;
}
