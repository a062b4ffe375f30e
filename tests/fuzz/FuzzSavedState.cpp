#include "processor/StrevikAudioProcessor.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
juce::MemoryBlock rewrite (const juce::MemoryBlock& block)
{
    StrevikAudioProcessor reader;
    reader.setStateInformation (block.getData(), (int) block.getSize());

    juce::MemoryBlock written;
    reader.getStateInformation (written);
    return written;
}

// Whatever a block restored, saving and restoring must settle: after one
// more round trip (which turns "-0" into 0) the written block stays the same.
void expectStableRoundTrip (StrevikAudioProcessor& restored)
{
    juce::MemoryBlock written;
    restored.getStateInformation (written);

    const auto settled = rewrite (written);

    if (rewrite (settled) != settled)
        std::abort();
}
}

// libFuzzer's entry point.
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static StrevikAudioProcessor processor;

    processor.setStateInformation (data, (int) juce::jmin (size, (std::size_t) std::numeric_limits<int>::max()));
    expectStableRoundTrip (processor);
    return 0;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
