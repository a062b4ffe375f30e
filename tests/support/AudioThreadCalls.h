#pragma once

#include <iosfwd>

// What a thread did, while it stood for a host's audio thread, that an audio
// thread must not do: allocate memory, take a lock, or make one of the calls
// through which threads wait for each other, wake each other or hand data to
// the kernel. (Plain data: the C library's functions fill it in.)
struct AudioThreadCalls
{
    static constexpr int mutexesKept = 8;

    int allocations = 0, locks = 0, systemCalls = 0;
    const void* mutexes[mutexesKept] {};   // the first mutexes locked, each once
    int numMutexes = 0;
    const char* firstSystemCall = nullptr;

    // No allocation or system call, and no lock but as many of the same
    // mutexes as the other calls took.
    bool addNothingTo (const AudioThreadCalls& other) const noexcept;
};

std::ostream& operator<< (std::ostream& out, const AudioThreadCalls& calls);

// Counts those calls on this thread while it is alive: everything the
// process runs on the thread meanwhile, in the plug-in modules it loaded as
// much as in its own code. The program links AudioThreadCalls.cpp and
// AudioThreadInterposers.cpp, which stands in front of the C library's
// functions for the whole process (strevik_watch_audio_thread_calls in
// tests/TestExecutables.cmake).
class ScopedAudioThreadCalls
{
public:
    ScopedAudioThreadCalls() noexcept;
    ~ScopedAudioThreadCalls();

    const AudioThreadCalls& calls() const noexcept  { return recorded; }

    ScopedAudioThreadCalls (const ScopedAudioThreadCalls&) = delete;
    ScopedAudioThreadCalls& operator= (const ScopedAudioThreadCalls&) = delete;

private:
    AudioThreadCalls recorded;
};

// The calls of the thread being watched now, or nullptr (AudioThreadInterposers.cpp).
AudioThreadCalls*& watchedCallsOfThisThread() noexcept;
