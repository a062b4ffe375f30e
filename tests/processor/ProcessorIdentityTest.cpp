/*
 * Pins down the fixed answers a host gets from the processor: its name, MIDI and tail behaviour,
 * channel layout and single program. The last test turns to state, and checks that prepare and
 * release calls leave parameters, flag and clip amount alone.
 */
#include "support/ParameterValues.h"

#include <gtest/gtest.h>

namespace
{
TEST (ProcessorIdentity, AnswersItsCharacteristics)
{
    StrevikAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Strevik");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.silenceInProducesSilenceOut());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
}

TEST (ProcessorIdentity, HasOneProgramThatCannotBeRenamed)
{
    StrevikAudioProcessor processor;
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    // Both calls are expected to be ignored: the current program stays 0 and its name does not
    // change.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");

    EXPECT_EQ (processor.getCurrentProgram(), 0);

    // The index plays no part in the answer; 3 and -1 give the same name as 0.
    for (const int index : { 0, 3, -1 })
        EXPECT_EQ (processor.getProgramName (index), "Strevik init") << "index " << index;
}

TEST (ProcessorIdentity, NamesChannelsByNumberAsStereoPairs)
{
    StrevikAudioProcessor processor;
    // Channel names are the index plus one, so index 9 is "10", even beyond the two channels there
    // are.
    EXPECT_EQ (processor.getInputChannelName (0), "1");
    EXPECT_EQ (processor.getInputChannelName (1), "2");
    EXPECT_EQ (processor.getOutputChannelName (1), "2");
    EXPECT_EQ (processor.getOutputChannelName (9), "10");

    for (const int index : { 0, 1, 5 })
    {
        EXPECT_TRUE (processor.isInputChannelStereoPair (index));
        EXPECT_TRUE (processor.isOutputChannelStereoPair (index));
    }
}

TEST (ProcessorIdentity, PreparingAndReleasingChangeNothing)
{
    StrevikAudioProcessor processor;
    // Values away from the defaults, so a reset to defaults during prepare or release would show
    // up.
    const ParameterValues changed { 0.5f, 3.0f, -7.0f, 2.0f, 0.0f };
    changed.applyTo (processor);
    // This has to follow applyTo, because setting a parameter raises the flag.
    processor.uiNeedsUpdate = false;
    processor.clipAmount = 0.25f;

    // Releasing before the first prepare, preparing twice in a row and releasing twice are all
    // calls the processor has to tolerate.
    processor.releaseResources();
    processor.prepareToPlay (44100.0, 512);
    processor.prepareToPlay (96000.0, 7);
    processor.releaseResources();
    processor.releaseResources();

    EXPECT_EQ (ParameterValues::of (processor), changed);
    EXPECT_FALSE (processor.uiNeedsUpdate);
    EXPECT_EQ (processor.clipAmount, 0.25f);
}
}
