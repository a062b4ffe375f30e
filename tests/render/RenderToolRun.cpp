/*
 * Launches the render tool with the given arguments and drains its output before waiting for the
 * exit code, so a full pipe cannot stall it.
 */
#include "RenderToolRun.h"

RenderToolRun runRenderTool (const juce::StringArray& arguments)
{
    juce::StringArray command { STREVIK_RENDER_PATH };
    command.addArray (arguments);

    RenderToolRun run;
    juce::ChildProcess process;

    if (! process.start (command))
        return run;

    run.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    run.exitCode = (int) process.getExitCode();
    return run;
}
