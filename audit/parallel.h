// parallel.h - independent work on the items of a large drawing, shared out
// among threads in consecutive chunks (reading a drawing's records is safe
// from several threads; changing it is not).
#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace qrv::audit {

// Below this many items one thread does it all.
inline constexpr std::size_t kParallelFrom = 20000;

// How many chunks `in_chunks` cuts `count` items into.
inline std::size_t chunk_count(std::size_t count) {
    if (count < kParallelFrom) return 1;
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    return std::min(threads, count / (kParallelFrom / 4));
}

// Calls work(chunk, begin, end) for each chunk of [0, count), in parallel;
// chunk k covers the items before chunk k + 1's.
template <class Work>
void in_chunks(std::size_t count, Work work) {
    const std::size_t chunks = chunk_count(count);
    if (chunks <= 1) {
        work(std::size_t(0), std::size_t(0), count);
        return;
    }
    std::vector<std::thread> threads;
    threads.reserve(chunks);
    for (std::size_t k = 0; k < chunks; ++k)
        threads.emplace_back([&work, k, count, chunks] { work(k, count * k / chunks, count * (k + 1) / chunks); });
    for (std::thread& thread : threads) thread.join();
}

}  // namespace qrv::audit
