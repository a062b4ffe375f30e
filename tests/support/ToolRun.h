#pragma once

#include <juce_core/juce_core.h>

// One run of a built program, with what it printed on both streams.
struct ToolRun
{
    int exitCode = -1;
    juce::String output;
};

// Runs the program to its end; one still running after a minute is killed
// and reported with exit code -1.
inline ToolRun runTool (const juce::String& program, const juce::StringArray& arguments)
{
    juce::StringArray command { program };
    command.addArray (arguments);

    ToolRun run;
    juce::ChildProcess process;

    if (! process.start (command))
        return run;

    if (! process.waitForProcessToFinish (60000))
    {
        process.kill();
        run.output = "still running after a minute";
        return run;
    }

    run.output = process.readAllProcessOutput();
    run.exitCode = (int) process.getExitCode();
    return run;
}
