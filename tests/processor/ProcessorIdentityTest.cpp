#include "processor/StrevikAudioProcessor.h"

#include <gtest/gtest.h>

TEST (ProcessorIdentity, AnswersItsName)
{
    StrevikAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Strevik");
}
