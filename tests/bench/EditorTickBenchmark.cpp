#include "editor/StrevikAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

// One pass of the editor's 5 ms timer while audio runs and nothing changes:
// what the editor itself spends, apart from the message loop that calls it.
static void idleTick (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    StrevikAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };
    auto& timer = dynamic_cast<juce::Timer&> (*editor);
    timer.stopTimer();

    for (auto _ : state)
    {
        processor.clipAmount = 0.0f;
        processor.uiNeedsUpdate = true;
        timer.timerCallback();
    }
}
BENCHMARK (idleTick);

BENCHMARK_MAIN();
