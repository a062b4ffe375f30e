#include "AudioThreadCalls.h"

#include <algorithm>
#include <ostream>

ScopedAudioThreadCalls::ScopedAudioThreadCalls() noexcept
{
    watchedCallsOfThisThread() = &recorded;
}

ScopedAudioThreadCalls::~ScopedAudioThreadCalls()
{
    watchedCallsOfThisThread() = nullptr;
}

bool AudioThreadCalls::addNothingTo (const AudioThreadCalls& other) const noexcept
{
    const auto* otherEnd = other.mutexes + other.numMutexes;
    const auto alsoLockedThere = [&] (const void* mutex) { return std::find (other.mutexes, otherEnd, mutex) != otherEnd; };

    return allocations == 0 && systemCalls == 0 && locks <= other.locks
        && std::all_of (mutexes, mutexes + numMutexes, alsoLockedThere);
}

std::ostream& operator<< (std::ostream& out, const AudioThreadCalls& calls)
{
    out << calls.allocations << " allocations, " << calls.locks << " locks of " << calls.numMutexes << " mutexes, "
        << calls.systemCalls << " system calls";

    if (calls.firstSystemCall != nullptr)
        out << " (first " << calls.firstSystemCall << ")";

    return out;
}
