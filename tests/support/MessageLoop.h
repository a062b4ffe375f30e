#pragma once

#include <juce_events/juce_events.h>

#include <thread>

namespace juce
{
// The framework's own step of its message loop; plug-in builds leave out the
// public modal loops, so tests drive the queue through this.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

// Delivers every message already waiting on the message thread's queue.
inline void dispatchPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

// Runs the message loop on the calling thread, which must be the message
// thread, for the given time: timers fire and repaints are delivered.
inline void runMessageLoopFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
}
