#pragma once

#include <juce_events/juce_events.h>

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
