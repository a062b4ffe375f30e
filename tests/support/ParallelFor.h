#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

// Calls work (i) for every i in [0, count) on up to `threads` threads, each
// taking the next index as it gets free; returns when all are done. work must
// only write what belongs to its own index.
template <typename Work>
void parallelFor (int count, int threads, Work&& work)
{
    std::atomic<int> next { 0 };
    auto worker = [&]
    {
        for (auto i = next++; i < count; i = next++)
            work (i);
    };

    std::vector<std::thread> pool;

    for (int t = 1; t < std::min (threads, count); ++t)
        pool.emplace_back (worker);

    worker();

    for (auto& thread : pool)
        thread.join();
}

// The threads a measurement run uses unless told otherwise: every core.
inline int availableThreads()
{
    return (int) std::max (1u, std::thread::hardware_concurrency());
}
