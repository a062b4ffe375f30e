#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>

// Keeps the latency a processor reports to its host that of its settings as
// they stand. A change is reported on the thread that makes it, and the
// framework's clients tell the host from the message thread; but while
// processing is prepared, a change that may come on the audio thread (the
// clients set the process mode there before each block) is only marked there,
// and the message thread reports it within a tick.
class HostLatency final : private juce::Timer
{
public:
    HostLatency (juce::AudioProcessor& processor, std::function<int()> latencyOfSettings);
    ~HostLatency() override;

    // Off the audio thread. Threads may report at once; the latency left is
    // that of the latest settings.
    void report();

    // From any thread: while processing is prepared it takes no lock,
    // allocates nothing and calls nothing, so it may come on the audio thread.
    void reportFromAnyThread() noexcept;

    // Off the audio thread, as processing is prepared and released: while it
    // is prepared, the message thread looks for the marked changes. Releasing
    // reports any left.
    void processingPrepared();
    void processingReleased();

private:
    void timerCallback() override;
    void reportMarkedChange();

    juce::AudioProcessor& processor;
    const std::function<int()> latencyOfSettings;
    std::atomic<bool> watching { false }, changeMarked { false }, everWatched { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostLatency)
};
