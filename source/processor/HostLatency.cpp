#include "HostLatency.h"

namespace
{
// How soon a change marked on the audio thread reaches the host.
constexpr int watchIntervalMilliseconds = 20;
}

HostLatency::HostLatency (juce::AudioProcessor& processorToReportFor, std::function<int()> latencyOfSettingsNow)
    : processor (processorToReportFor), latencyOfSettings (std::move (latencyOfSettingsNow))
{
}

// The timer's callback reaches the processor, so once it has run it must have
// finished before the processor goes, whichever thread that happens on. (A
// processor that was never prepared, such as one a host makes on a thread of
// its own to read a state, has no callback to wait for.)
HostLatency::~HostLatency()
{
    if (everWatched.load())
    {
        const juce::MessageManagerLock messageThreadPaused;
        stopTimer();
    }
}

// The framework compares and stores the latency without a lock, so another
// thread reporting meanwhile may leave its own; each thread reports until the
// latency stored is that of the settings as they stand, and the last to
// change them reports last.
void HostLatency::report()
{
    for (auto latency = latencyOfSettings(); latency != processor.getLatencySamples(); latency = latencyOfSettings())
        processor.setLatencySamples (latency);
}

void HostLatency::reportFromAnyThread() noexcept
{
    if (watching.load())
        changeMarked.store (true);
    else
        report();
}

// Without a message thread (a program that runs the processor alone) there
// is nothing to report from; every change is then reported at once.
void HostLatency::processingPrepared()
{
    report();

    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return;

    everWatched.store (true);
    startTimer (watchIntervalMilliseconds);
    watching.store (true);
}

void HostLatency::processingReleased()
{
    watching.store (false);
    stopTimer();
    reportMarkedChange();
}

void HostLatency::timerCallback()
{
    reportMarkedChange();
}

void HostLatency::reportMarkedChange()
{
    if (changeMarked.exchange (false))
        report();
}
