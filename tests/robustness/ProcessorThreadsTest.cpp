#include "HostThreads.h"

namespace
{
constexpr int runMilliseconds = 1000;

// Reads the processor on the message thread every 5 ms as the editor's timer
// does, and checks what it reads.
class EditorLikeReader final : private juce::Timer
{
public:
    EditorLikeReader (StrevikAudioProcessor& processorToRead, const AlternatingValues& values, const CandidateOutputs& outputs)
        : processor (processorToRead), alternatives (values), candidates (outputs)
    {
        startTimer (5);
    }

    ~EditorLikeReader() override { stopTimer(); }

    int ticks = 0, faults = 0;

private:
    void timerCallback() override
    {
        ++ticks;

        if (! candidates.isPossibleClipAmount (processor.clipAmount.load (std::memory_order_relaxed)))
            ++faults;

        if (! processor.uiNeedsUpdate.load (std::memory_order_relaxed))
            return;

        for (int index = 0; index < totalNumParams; ++index)
            if (! alternatives.isOneOf (index, processor.getParameter (index)))
                ++faults;

        processor.uiNeedsUpdate.store (false, std::memory_order_relaxed);
    }

    StrevikAudioProcessor& processor;
    const AlternatingValues& alternatives;
    const CandidateOutputs& candidates;
};
}

TEST_F (HostThreads, ParametersWrittenAndReadFromTwoThreadsWhileBlocksRun)
{
    startAudioThread();
    startParameterStorm (0);
    startParameterStorm (1);
    runFor (runMilliseconds);

    EXPECT_GT (blocksProcessed.load(), 0);
    EXPECT_GT (parameterWrites.load(), 0);
    EXPECT_EQ (faults.load(), 0);
}

TEST_F (HostThreads, StateSavedAndRestoredWhileBlocksRunAndParametersChange)
{
    startAudioThread();
    startParameterStorm (0);
    startStateSaveAndRestore();
    runFor (runMilliseconds);

    EXPECT_GT (blocksProcessed.load(), 0);
    EXPECT_GT (statesRestored.load(), 0);
    EXPECT_EQ (faults.load(), 0);
}

TEST_F (HostThreads, EditorOpenWhileEveryOtherThreadRuns)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    EditorLikeReader reader (processor, alternatives, candidates);

    startAudioThread();
    startParameterStorm (0);
    startParameterStorm (1);
    startStateSaveAndRestore();
    runFor (runMilliseconds);

    EXPECT_GT (blocksProcessed.load(), 0);
    EXPECT_GT (reader.ticks, 0);
    EXPECT_EQ (reader.faults, 0);
    EXPECT_EQ (faults.load(), 0);
}
