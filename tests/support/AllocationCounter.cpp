/*
 * Sends the new operators defined here through one malloc wrapper that raises a per-thread count
 * while a per-thread flag is set; the scope object only resets and sets these two, so a second
 * scope on the same thread starts the count again.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local bool counting = false;
thread_local int count = 0;

void* allocate (std::size_t size)
{
    if (counting)
        ++count;

    // malloc (0) may return null, which would be taken for a failure here, so a zero size asks for
    // one byte.
    if (auto* memory = std::malloc (size == 0 ? 1 : size))
        return memory;

    throw std::bad_alloc();
}
}

ScopedAllocationCount::ScopedAllocationCount() noexcept
{
    count = 0;
    counting = true;
}

ScopedAllocationCount::~ScopedAllocationCount()
{
    counting = false;
}

int ScopedAllocationCount::allocations() const noexcept
{
    return count;
}

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void operator delete (void* memory) noexcept { std::free (memory); }
void operator delete[] (void* memory) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }
