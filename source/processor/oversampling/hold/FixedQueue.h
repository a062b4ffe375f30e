#pragma once

#include <array>
#include <cstddef>

// A double-ended queue of at most capacity items in a fixed array, for the
// audio thread: nothing is allocated. Pushing onto a full queue is the
// caller's to prevent.
template <typename Item, size_t capacity>
class FixedQueue
{
public:
    bool empty() const noexcept { return count == 0; }
    bool full() const noexcept { return count == capacity; }
    size_t size() const noexcept { return count; }

    Item& operator[] (size_t index) noexcept { return items[(first + index) % capacity]; }
    Item& front() noexcept { return (*this)[0]; }
    Item& back() noexcept { return (*this)[count - 1]; }

    void pushBack (const Item& item) noexcept
    {
        items[(first + count) % capacity] = item;
        ++count;
    }

    void popFront() noexcept
    {
        first = (first + 1) % capacity;
        --count;
    }

    void popBack() noexcept { --count; }

    void clear() noexcept { first = count = 0; }

private:
    std::array<Item, capacity> items {};
    size_t first = 0, count = 0;
};
