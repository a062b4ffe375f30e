#include "HostThreads.h"

#include "support/MessageLoop.h"

#include <iterator>
#include <tuple>

namespace
{
constexpr int blockSizes[] = { 1, 7, 64, 256, 513, 32 };
constexpr auto relaxed = std::memory_order_relaxed;
}

HostThreads::HostThreads()
{
    alternatives.applyTo (processor, 0);
    processor.prepareToPlay (44100.0, 512);
}

HostThreads::~HostThreads()
{
    running = false;

    for (auto& thread : threads)
        if (thread.joinable())
            thread.join();
}

void HostThreads::recordFault (const char* what)
{
    if (faults.fetch_add (1) < 5)
    {
        const std::lock_guard<std::mutex> lock (faultLock);
        faultDescriptions.emplace_back (what);
    }
}

void HostThreads::startAudioThread()
{
    threads.emplace_back ([this]
    {
        juce::AudioBuffer<float> buffer (2, 1024);
        int position = 0;

        for (int block = 0; running.load (relaxed); ++block)
        {
            const auto numSamples = blockSizes[(std::size_t) block % std::size (blockSizes)];
            buffer.setSize (2, numSamples, false, false, true);

            for (int i = 0; i < numSamples; ++i)
                std::tie (buffer.getWritePointer (0)[i], buffer.getWritePointer (1)[i]) = CandidateOutputs::signal (position + i);

            {
                const juce::ScopedLock callbackLock (processor.getCallbackLock());
                juce::MidiBuffer midi;
                processor.processBlock (buffer, midi);
            }

            for (int i = 0; i < numSamples; ++i)
                if (! candidates.matches (position + i, buffer.getSample (0, i), buffer.getSample (1, i)))
                    recordFault ("an output pair off the formula for every combination of the written values");

            if (! candidates.isPossibleClipAmount (processor.clipAmount.load (relaxed)))
                recordFault ("a clip indicator no combination of the written values gives");

            position += numSamples;
            ++blocksProcessed;
        }
    });
}

void HostThreads::startParameterStorm (int seed)
{
    threads.emplace_back ([this, seed]
    {
        for (int n = seed; running.load (relaxed); ++n)
        {
            const auto index = n % totalNumParams;
            processor.setParameter (index, alternatives.value (index, n / totalNumParams));
            ++parameterWrites;

            const auto other = (n * 3 + seed) % totalNumParams;

            if (! alternatives.isOneOf (other, processor.getParameter (other)))
                recordFault ("getParameter answered a value that was never written");
        }
    });
}

void HostThreads::startStateSaveAndRestore()
{
    threads.emplace_back ([this]
    {
        juce::MemoryBlock states[2];

        for (int which = 0; which < 2; ++which)
        {
            StrevikAudioProcessor source;
            alternatives.applyTo (source, which);
            source.getStateInformation (states[which]);
        }

        StrevikAudioProcessor reader;
        juce::MemoryBlock saved;

        for (int n = 0; running.load (relaxed); ++n)
        {
            processor.getStateInformation (saved);
            reader.setStateInformation (saved.getData(), (int) saved.getSize());

            for (int index = 0; index < totalNumParams; ++index)
                if (! alternatives.isOneOf (index, reader.getParameter (index)))
                    recordFault ("a saved state holding a value that was never written");

            processor.setStateInformation (states[n % 2].getData(), (int) states[n % 2].getSize());
            ++statesRestored;
        }
    });
}

void HostThreads::runFor (int milliseconds)
{
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr
        && juce::MessageManager::getInstance()->isThisTheMessageThread())
        runMessageLoopFor (milliseconds);
    else
        std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds));

    running = false;

    for (auto& thread : threads)
        thread.join();

    threads.clear();

    for (const auto& description : faultDescriptions)
        ADD_FAILURE() << description;
}
