// Work shared out in chunks: every item is worked on once, chunk k's items
// come before chunk k + 1's (callers put their parts together in chunk
// order), and an error of one chunk reaches the caller.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "dxf/parallel.h"

namespace {

// Puts both ways of cutting work through the same two tests. A table pairs each counting function
// with its runner, and the tests loop over it. The first test notes which range each chunk got and
// how often each item was touched, then checks both after the run. The second lets one chunk throw
// and expects the exception from the run call itself.
struct Cut {
    const char* name;
    std::size_t (*count)(std::size_t);
    void (*run)(std::size_t, const std::function<void(std::size_t, std::size_t, std::size_t)>&);
};

// Lambdas without captures convert to the plain function pointer that run needs.
const Cut kCuts[] = {
    {"in_chunks", qrv::dxf::chunk_count,
     [](std::size_t n, const std::function<void(std::size_t, std::size_t, std::size_t)>& work) {
         qrv::dxf::in_chunks(n, work);
     }},
    {"in_fine_chunks", qrv::dxf::fine_chunk_count,
     [](std::size_t n, const std::function<void(std::size_t, std::size_t, std::size_t)>& work) {
         qrv::dxf::in_fine_chunks(n, work);
     }},
};

TEST(Parallel, ChunksCoverEveryItemOnceInOrder) {
    for (const Cut& cut : kCuts) {
        for (std::size_t n : {std::size_t(0), std::size_t(1), std::size_t(4095), std::size_t(4096), std::size_t(250000)}) {
            SCOPED_TRACE(std::string(cut.name) + " of " + std::to_string(n));
            const std::size_t chunks = cut.count(n);
            constexpr std::size_t kNotRun = ~std::size_t(0);
            // A chunk that is never run keeps kNotRun as its begin, which cannot equal next below.
            std::vector<std::pair<std::size_t, std::size_t>> ranges(chunks, {kNotRun, kNotRun});
            std::vector<std::atomic<int>> seen(n);
            std::mutex lock;
            cut.run(n, [&](std::size_t chunk, std::size_t begin, std::size_t end) {
                // A failed ASSERT leaves only this lambda, but it does so before ranges is indexed
                // out of bounds.
                ASSERT_LT(chunk, chunks);
                for (std::size_t i = begin; i < end; ++i) ++seen[i];
                const std::lock_guard<std::mutex> hold(lock);
                ranges[chunk] = {begin, end};
            });
            for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(seen[i], 1) << "item " << i;
            std::size_t next = 0;
            // Ranges {0, 3} and {3, 5} pass for n = 5; {0, 3} and {4, 5} fail, since next is 3.
            // For n = 0 next stays 0.
            for (const auto& [begin, end] : ranges) {
                EXPECT_EQ(begin, next);
                next = end;
            }
            EXPECT_EQ(next, n);
        }
    }
}

TEST(Parallel, AnErrorOfOneChunkReachesTheCaller) {
    for (const Cut& cut : kCuts) {
        SCOPED_TRACE(cut.name);
        EXPECT_THROW(cut.run(100000,
                             [](std::size_t, std::size_t begin, std::size_t end) {
                                 // Ranges are half open, so just one chunk holds item 70000 and
                                 // throws.
                                 if (begin <= 70000 && 70000 < end) throw std::runtime_error("bad item");
                             }),
                     std::runtime_error);
    }
}

}  // namespace
