// tag_scan.h - the tags that give a file its structure, found by
// several threads at once in a large ASCII file.
//
// Checking every tag is most of the work of reading a file, and the tags of
// one chunk of the file do not depend on those before it, except for whether
// a line is a group code or a value: counting lines first settles that.
// Each chunk then checks its own tags and keeps only those the record layer
// looks at; the record layer reads them in file order.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <optional>
#include <string_view>
#include <vector>

#include "dxf/tag_reader.h"

namespace qrv::dxf {

// The group codes the record layer looks at: record starts, names, handles,
// header variables, comments.
inline bool is_key_code(int code) {
    return code == 0 || code == 9 || code == 2 || code == 5 || code == 105 || code == 999;
}

// Where the tags come from: one reader, or the key tags of a scan.
class TagFeed {
public:
    // Below this size a file is read by one thread (from a megabyte on,
    // several finish first).
    static constexpr std::size_t kParallelFrom = std::size_t(1) << 20;
    static constexpr unsigned kChunksPerThread = 16;
    static constexpr unsigned kWindowPerThread = 2;
    // Chunks of a large file are no larger than about this, so that the
    // window of chunks in hand holds about the same whatever the file's size.
    static constexpr std::size_t kChunkBytes = std::size_t(1) << 20;

    // Files from `parallel_from` bytes on are scanned by up to `threads` threads.
    TagFeed(std::string_view bytes, const std::filesystem::path& file, std::size_t parallel_from = kParallelFrom,
            unsigned threads = 0);
    ~TagFeed();
    TagFeed(const TagFeed&) = delete;
    TagFeed& operator=(const TagFeed&) = delete;

    // See TagReader::leave_numbers_unspelt (ASCII values are views anyway).
    void leave_numbers_unspelt() {
        if (reader_) reader_->leave_numbers_unspelt();
    }
    // The next tag; with a scan, the next key tag.  Throws DxfError.
    bool next(RawTag& tag);
    // Whether next() gives only key tags, and then whether any other tag had
    // code 100.
    bool key_tags_only() const { return !chunks_.empty(); }
    bool saw_subclass_markers();

    [[noreturn]] void fail(const RawTag& at, const std::string& what) const;
    [[noreturn]] void fail_at_end(const std::string& what) const;

private:
    struct KeyTag {
        std::uint64_t begin;
        std::uint32_t line;          // counted from its chunk's first line
        std::uint32_t value_offset;  // from begin
        std::uint32_t value_size;
        std::int32_t code;
    };
    struct Chunk {
        std::uint64_t begin = 0, end = 0;
        long first_line = 1;
        std::vector<KeyTag> tags;
        std::exception_ptr fault;  // after its tags
        bool saw_100 = false;
        std::promise<void> done;  // set by the worker that checked it
        std::future<void> scanned;
    };
    void scan(Chunk& chunk) const;
    std::optional<RawTag> unkept_tag_after(const RawTag& tag) const;

    std::string_view bytes_;
    std::filesystem::path file_;
    std::optional<TagReader> reader_;
    std::vector<Chunk> chunks_;
    std::size_t chunk_ = 0, index_ = 0;
    // The tag that names a SECTION (after it and any comments) when the
    // scan did not keep it.
    std::optional<RawTag> pending_;
    bool after_section_ = false;  // the last tag given was a SECTION or a comment after one
    long lines_ = 0;
    std::atomic<unsigned> next_chunk_{0};
    // The scan keeps at most a window of pieces ahead of the piece being
    // read, so that the key tags of a large file are never all held at once.
    std::mutex window_mutex_;
    std::condition_variable_any window_moved_;
    std::size_t window_end_ = 0;  // chunks before it may be scanned
    void move_window(std::size_t end);
    std::size_t window_size() const { return workers_.size() * kWindowPerThread; }
    std::vector<std::jthread> workers_;  // last: they go first
};

}  // namespace qrv::dxf
