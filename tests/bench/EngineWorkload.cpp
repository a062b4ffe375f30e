#include "EngineVariants.h"

#include <algorithm>
#include <iostream>

// Runs one engine variant over a number of stereo blocks, for counting its
// instructions under callgrind (tools/count-instructions.sh):
//     strevik_engine_workload <literal|engine|floor> <default|clipping> <frames> <blocks>

namespace
{
// Not inlined, so that callgrind can count this function's instructions alone.
__attribute__ ((noinline)) void runWorkload (EngineVariantRunner& runner, juce::AudioBuffer<float>& buffer, int numBlocks)
{
    for (int block = 0; block < numBlocks; ++block)
        runner.process (buffer);
}
}

int main (int argc, char** argv)
{
    const juce::StringArray arguments (argv + 1, argc - 1);
    const auto* variant = std::find_if (engineVariants.begin(), engineVariants.end(),
                                        [&] (auto v) { return arguments[0] == nameOf (v); });
    const auto* setting = std::find_if (engineSettings.begin(), engineSettings.end(),
                                        [&] (const auto& s) { return arguments[1] == s.name; });
    const auto numFrames = arguments[2].getIntValue();
    const auto numBlocks = arguments[3].getIntValue();

    if (arguments.size() != 4 || variant == engineVariants.end() || setting == engineSettings.end()
        || numFrames <= 0 || numBlocks <= 0)
    {
        std::cerr << "usage: strevik_engine_workload <literal|engine|floor> <default|clipping> <frames> <blocks>\n";
        return 2;
    }

    EngineVariantRunner runner (*variant, *setting);
    auto buffer = engineTestSignal (numFrames);
    runWorkload (runner, buffer, numBlocks);
    return 0;
}
