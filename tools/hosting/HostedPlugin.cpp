/*
 * Offers the path to JUCE's default formats in turn. The first one that might hold the file
 * settles the outcome, instance or failure, and later formats are not tried.
 */
#include "HostedPlugin.h"

std::unique_ptr<juce::AudioPluginInstance> HostedPlugin::load (const juce::File& pluginFile,
                                                               double sampleRate,
                                                               int blockSize,
                                                               juce::String& error)
{
    if (! pluginFile.exists())
    {
        error = "no plug-in at " + pluginFile.getFullPathName();
        return {};
    }

    // Local to this call: the returned instance outlives the manager and its formats.
    juce::AudioPluginFormatManager formats;
    formats.addDefaultFormats();

    const auto path = pluginFile.getFullPathName();

    for (auto* format : formats.getFormats())
    {
        if (! format->fileMightContainThisPluginType (path))
            continue;

        juce::OwnedArray<juce::PluginDescription> descriptions;
        format->findAllTypesForFile (descriptions, path);

        if (descriptions.isEmpty())
        {
            error = pluginFile.getFileName() + " holds no " + format->getName() + " plug-in that loads";
            return {};
        }

        auto instance = format->createInstanceFromDescription (*descriptions.getFirst(), sampleRate, blockSize, error);

        // Callers show error when they get nullptr, so a reason is filled in if the format gave
        // none.
        if (instance == nullptr && error.isEmpty())
            error = pluginFile.getFileName() + " did not load";

        return instance;
    }

    error = pluginFile.getFileName() + " is neither a VST 3 bundle nor a VST 2.4 plug-in";
    return {};
}
