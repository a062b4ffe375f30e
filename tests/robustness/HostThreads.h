#pragma once

#include "CandidateOutputs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The threads a host runs against one processor: an audio thread processing
// blocks under the callback lock, threads writing and reading parameters as
// VST 2.4 hosts may, and a thread saving and restoring the state. Each thread
// writes only the alternating values, and checks whatever it reads or gets out
// of the processor against what those values allow.
class HostThreads : public ::testing::Test
{
protected:
    HostThreads();
    ~HostThreads() override;

    void startAudioThread();
    void startParameterStorm (int seed);
    void startStateSaveAndRestore();

    // Lets the threads run for the given time, then stops and joins them. On
    // the message thread the message loop runs meanwhile, so timers fire.
    void runFor (int milliseconds);

    // A value seen anywhere that the written values cannot explain.
    void recordFault (const char* what);

    const AlternatingValues alternatives;
    const CandidateOutputs candidates { alternatives };
    StrevikAudioProcessor processor;

    std::atomic<int> blocksProcessed { 0 }, parameterWrites { 0 }, statesRestored { 0 };
    std::atomic<int> faults { 0 };

private:
    std::atomic<bool> running { true };
    std::vector<std::thread> threads;
    std::mutex faultLock;
    std::vector<std::string> faultDescriptions;
};
