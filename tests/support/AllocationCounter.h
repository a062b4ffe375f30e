#pragma once

// Counts the allocations made through operator new on this thread while a
// ScopedAllocationCount is alive. The program that uses it links
// AllocationCounter.cpp, which replaces the global operator new.
class ScopedAllocationCount
{
public:
    ScopedAllocationCount() noexcept;
    ~ScopedAllocationCount();

    int allocations() const noexcept;

    ScopedAllocationCount (const ScopedAllocationCount&) = delete;
    ScopedAllocationCount& operator= (const ScopedAllocationCount&) = delete;
};
