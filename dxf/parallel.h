// parallel.h - independent work on the items of a large drawing, shared out
// among threads in consecutive chunks (reading a drawing's records is safe
// from several threads once it is settled; changing it is not).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace qrv::dxf {

// Below this many items one thread does it all: starting the threads
// costs well under a millisecond, and a drawing of a hundred thousand
// segments (some twenty thousand entities) took 18 ms on one.
inline constexpr std::size_t kParallelFrom = 4096;

// The threads work is shared among: as many as the machine has cores, and
// never more than eight.
inline std::size_t machine_threads() { return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8); }

// How many chunks `in_chunks` cuts `count` items into.
inline std::size_t chunk_count(std::size_t count) {
    if (count < kParallelFrom) return 1;
    return std::min(machine_threads(), count / (kParallelFrom / 4));
}

// How many chunks `in_fine_chunks` cuts `count` items into: many to each
// thread, so that work bunched in one stretch of the items (a drawing's
// lines and polylines, all before its million labels) is still shared out.
inline std::size_t fine_chunk_count(std::size_t count) {
    if (count < kParallelFrom) return 1;
    return std::min(machine_threads() * 16, count / (kParallelFrom / 4));
}

// How many threads share `count` independent tasks: one per task at most.
inline std::size_t thread_count(std::size_t count) { return std::min(count, machine_threads()); }

// Calls work(k) for each task k of [0, count), the tasks taken in turn by
// thread_count(count) threads; an error of any task reaches the caller
// (the first, once all ended) rather than ending the program.
template <class Work>
void in_parallel(std::size_t count, Work work) {
    const std::size_t threads = thread_count(count);
    if (threads <= 1) {
        for (std::size_t k = 0; k < count; ++k) work(k);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> errors(threads);
    {
        std::vector<std::jthread> workers;
        workers.reserve(threads);
        for (std::size_t t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                try {
                    for (std::size_t k = next++; k < count; k = next++) work(k);
                } catch (...) {
                    errors[t] = std::current_exception();
                    next = count;  // the others stop at their next task
                }
            });
        }
    }
    for (const std::exception_ptr& error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

// Calls work(chunk, begin, end) for each of `chunks` chunks of [0, count),
// in parallel; chunk k covers the items before chunk k + 1's.  An error of
// any chunk reaches the caller (the first, once all ended) rather than
// ending the program.
template <class Work>
void in_chunks_of(std::size_t count, std::size_t chunks, Work work) {
    in_parallel(chunks, [&](std::size_t k) { work(k, count * k / chunks, count * (k + 1) / chunks); });
}

// in_chunks_of with chunk_count(count) chunks, one to each thread.
template <class Work>
void in_chunks(std::size_t count, Work work) {
    in_chunks_of(count, chunk_count(count), work);
}

// in_chunks_of with fine_chunk_count(count) chunks, taken in turn by the
// threads: for work whose cost per item differs along the items.  A chunk
// should cost nothing of its own (no room the size of all the items).
template <class Work>
void in_fine_chunks(std::size_t count, Work work) {
    in_chunks_of(count, fine_chunk_count(count), work);
}

}  // namespace qrv::dxf
