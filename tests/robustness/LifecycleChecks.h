#pragma once

#include "ResidentMemory.h"

#include <gtest/gtest.h>

// Checks shared by the lifecycle loops of both plug-in formats. A round
// creates instances, processes with them and destroys them, answering how
// many of them went off the formula.
template <typename Round>
void expectEveryRoundToKeepTheFormula (Round runRound, int rounds)
{
    for (int round = 0; round < rounds; ++round)
        ASSERT_EQ (runRound(), 0) << "round " << round;
}

template <typename Round>
void expectResidentMemoryToStayFlat (Round runRound)
{
    for (int round = 0; round < 2; ++round)
        runRound();

    const auto warm = residentBytes();

    for (int round = 0; round < 10; ++round)
        runRound();

    EXPECT_LT (residentBytes() - warm, 4L << 20) << "resident memory grew from " << warm << " bytes";
}
