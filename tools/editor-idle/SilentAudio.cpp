/*
 * Prepares the processor, then has a high-priority thread process cleared stereo blocks until
 * destruction.
 */
#include "SilentAudio.h"

SilentAudio::SilentAudio (juce::AudioProcessor& processorToFeed, double sampleRate, int blockSize)
    : juce::Thread ("silent audio"),
      processor (processorToFeed),
      buffer (2, blockSize),
      blockMilliseconds (juce::roundToInt (1000.0 * blockSize / sampleRate))
{
    processor.prepareToPlay (sampleRate, blockSize);
    startThread (juce::Thread::Priority::high);
}

SilentAudio::~SilentAudio()
{
    stopThread (1000);
    processor.releaseResources();
}

void SilentAudio::run()
{
    while (! threadShouldExit())
    {
        buffer.clear();
        processor.processBlock (buffer, midi);
        // Whole milliseconds: 512 samples at 44100 Hz last 11.6, so 12. Stopping the thread cuts
        // the wait short.
        wait (blockMilliseconds);
    }
}
