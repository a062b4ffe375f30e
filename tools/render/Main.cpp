/*
 * Runs a batch of audio files through one plug-in setup from the command line. main parses the
 * arguments; run then reads the start state, pairs each input with an output, prepares the
 * plug-in, saves the resulting state if asked and renders the inputs one after another. A problem
 * before the first render ends the program through fail, while a problem with one file stays in
 * its result and the loop goes on to the next.
 */
#include "CommandLine.h"
#include "FileRenderer.h"
#include "PluginSetup.h"
#include "ProgressBar.h"
#include "Report.h"
#include "StrevikState.h"

#include <iostream>

namespace
{
// What a calling script sees: 1 means that the batch ran and at least one file failed, 2 that it
// ended before any file was rendered.
enum ExitCode
{
    allRendered = 0,
    someFailed = 1,
    nothingStarted = 2
};

int fail (const juce::String& message)
{
    std::cerr << "strevik-render: " << message << std::endl;
    return nothingStarted;
}

juce::File fileFor (const juce::String& path)
{
    // An absolute path comes back unchanged, as getChildFile joins only relative ones to the
    // folder.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

// The program in its build folder renders through that build's VST 3; an
// installed program through the VST 3 installed with it, under the same prefix.
juce::File defaultPlugin()
{
    const auto folder = juce::File::getSpecialLocation (juce::File::hostApplicationPath).getParentDirectory();

    if (folder == juce::File (STREVIK_BUILD_FOLDER))
        return juce::File (STREVIK_BUILD_PLUGIN);

    return folder.getChildFile (STREVIK_INSTALLED_PLUGIN);
}

juce::String loadStartState (const juce::String& path, juce::MemoryBlock& state)
{
    // Leaves state empty, which PluginSetup::prepare takes as a wish to start from the plug-in's
    // own state.
    if (path.isEmpty())
        return {};

    if (! fileFor (path).loadFileAsData (state))
        return "--state " + path + ": cannot read it";

    // Checked here so that the message names the file; the check in prepare would name the plug-in
    // instead.
    if (auto problem = StrevikState::checkBlock (state); problem.isNotEmpty())
        return "--state " + path + ": " + problem;

    return {};
}

juce::String saveState (const juce::String& path, const juce::MemoryBlock& state, bool overwrite)
{
    const auto file = fileFor (path);

    if (file.exists() && ! overwrite)
        return "--save-state " + path + ": exists (--force replaces it)";

    // The data goes to a temporary file first and replaces the target only when fully written, so
    // a failed write keeps an existing file as it was.
    juce::TemporaryFile temporary (file);

    if (! temporary.getFile().replaceWithData (state.getData(), state.getSize())
        || ! temporary.overwriteTargetFileWithTemporary())
        return "--save-state " + path + ": cannot write it";

    return {};
}

// With an existing folder as output, each input keeps its file name there.
juce::String outputsFor (const RenderOptions& options, juce::Array<juce::File>& outputs)
{
    const auto output = fileFor (options.output);

    if (output.isDirectory())
    {
        // Added in the order of the inputs, because run pairs inputs[i] with outputs[i].
        for (const auto& input : options.inputs)
            outputs.add (output.getChildFile (fileFor (input).getFileName()));

        return {};
    }

    if (options.inputs.size() > 1)
        return "with several inputs, -o must name an existing folder: " + options.output;

    outputs.add (output);
    return {};
}

int run (const RenderOptions& options)
{
    juce::MemoryBlock startState;

    if (auto problem = loadStartState (options.stateFile, startState); problem.isNotEmpty())
        return fail (problem);

    juce::Array<juce::File> outputs;

    if (auto problem = outputsFor (options, outputs); problem.isNotEmpty())
        return fail (problem);

    PluginSetup setup;
    const auto plugin = options.pluginPath.isNotEmpty() ? fileFor (options.pluginPath) : defaultPlugin();

    if (auto problem = setup.prepare (plugin, startState, options.settings); problem.isNotEmpty())
        return fail (problem);

    // Must follow prepare, which puts the state read back from the plug-in into the block.
    if (options.saveStateFile.isNotEmpty())
        if (auto problem = saveState (options.saveStateFile, setup.stateBlock(), options.force); problem.isNotEmpty())
            return fail (problem);

    // The renderer holds a reference to setup, so setup has to outlive it.
    FileRenderer renderer (setup, options.blockSize, options.force);
    juce::Array<RenderResult> results;

    for (int i = 0; i < options.inputs.size(); ++i)
    {
        const auto input = fileFor (options.inputs[i]);
        // The lambda ends the bar's life before anything is printed: its destructor wipes the line
        // that the result is then written on.
        const auto result = [&]
        {
            ProgressBar bar (input.getFileName(), ! options.json);
            return renderer.render (input, outputs[i], [&bar] (double done, double seconds) { bar.show (done, seconds); });
        }();
        results.add (result);

        // Failures go to the error stream even with --json, which leaves standard output holding
        // the JSON document alone.
        if (! result.succeeded())
            std::cerr << "strevik-render: " << Report::line (result) << std::endl;
        else if (! options.json)
            std::cout << Report::line (result) << std::endl;
    }

    if (options.json)
        std::cout << Report::json (results) << std::endl;
    else if (! results.isEmpty())
        std::cout << Report::summary (results) << std::endl;

    const auto anyFailed = std::any_of (results.begin(), results.end(), [] (const auto& r) { return ! r.succeeded(); });
    return anyFailed ? someFailed : allRendered;
}
}

int main (int argc, char* argv[])
{
    // Declared first so that JUCE's message manager outlives everything run creates, and is shut
    // down when main returns.
    const juce::ScopedJuceInitialiser_GUI juceSystems;

    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    RenderOptions options;

    if (auto problem = CommandLine::parse (arguments, options); problem.isNotEmpty())
        return fail (problem);

    if (options.help)
    {
        std::cout << CommandLine::helpText();
        return allRendered;
    }

    return run (options);
}
