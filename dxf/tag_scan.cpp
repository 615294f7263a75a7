#include "dxf/tag_scan.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include "dxf/parallel.h"
#include "dxf/thread_place.h"

namespace qrv::dxf {

namespace {

// Line ends, eight bytes at a time: a byte of x is zero exactly where the
// high bit of ~(((x & 7F..) + 7F..) | x) is set.
long count_lines(std::string_view bytes) {
    constexpr std::uint64_t kNewlines = 0x0A0A0A0A0A0A0A0Aull, kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    long n = 0;
    for (; end - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        std::uint64_t x = word ^ kNewlines;
        std::uint64_t zero_bytes = ~(((x & kLow7) + kLow7) | x | kLow7);
        // one per zero byte, summed into the top byte
        n += long(((zero_bytes >> 7) * 0x0101010101010101ull) >> 56);
    }
    return n + long(std::count(p, end, '\n'));
}

// Just after the next line end at or after `at`.
std::uint64_t next_line_start(std::string_view bytes, std::uint64_t at) {
    if (at >= bytes.size()) return bytes.size();
    const void* nl = std::memchr(bytes.data() + at, '\n', bytes.size() - at);
    return nl ? std::uint64_t(static_cast<const char*>(nl) - bytes.data()) + 1 : bytes.size();
}

}  // namespace

TagFeed::TagFeed(std::string_view bytes, const std::filesystem::path& file, std::size_t parallel_from,
                 unsigned threads)
    : bytes_(bytes), file_(file) {
    if (threads == 0) threads = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    if (threads < 2 || bytes.size() < parallel_from || detect_encoding(bytes) != Encoding::Ascii) {
        reader_.emplace(bytes, file);
        return;
    }
    // Many more chunks than threads: the record layer starts on the first
    // chunks while later ones are still being checked, and the chunks in hand
    // at once (kWindowPerThread per thread) are a small share of the file.
    const auto count = unsigned(std::max<std::size_t>(threads * kChunksPerThread, bytes.size() / kChunkBytes + 1));
    // Pieces that start at line starts, then moved to start at group codes.
    std::vector<std::uint64_t> starts{0};
    for (unsigned i = 1; i < count; ++i)
        starts.push_back(std::max(starts.back(), next_line_start(bytes, bytes.size() * i / count)));
    starts.push_back(bytes.size());
    std::vector<long> lines(count);
    in_parallel(count, [&](std::size_t i) { lines[i] = count_lines(bytes.substr(starts[i], starts[i + 1] - starts[i])); });
    // A chunk whose first line is a value line starts one line later; the
    // line goes to the preceding chunk.  An empty chunk may so start past the
    // next chunk's line start, and then the next chunk starts there too.
    chunks_ = std::vector<Chunk>(count);
    long before = 0;
    for (unsigned i = 0; i < count; ++i) {
        bool value_line = before % 2 == 1;
        std::uint64_t begin = value_line ? next_line_start(bytes, starts[i]) : starts[i];
        if (i > 0) begin = std::max(begin, chunks_[i - 1].begin);
        chunks_[i].begin = begin;
        chunks_[i].first_line = before + 1 + (value_line ? 1 : 0);
        before += lines[i];
    }
    lines_ = before + (bytes.empty() || bytes.back() == '\n' ? 0 : 1);
    for (unsigned i = 0; i < count; ++i)
        chunks_[i].end = i + 1 < count ? std::max(chunks_[i].begin, chunks_[i + 1].begin) : bytes.size();
    if (chunks_.back().end < chunks_.back().begin) chunks_.back().end = chunks_.back().begin;
    for (auto& chunk : chunks_) chunk.scanned = chunk.done.get_future();
    window_end_ = std::size_t(threads) * kWindowPerThread;
    // Off this thread's CPU: it reads the records while they check.
    for (unsigned t = 0; t < threads; ++t)
        workers_.emplace_back([this, beside = current_cpu()](std::stop_token stop) {
            keep_off_cpu(beside);
            for (unsigned i; !stop.stop_requested() && (i = next_chunk_++) < chunks_.size();) {
                {
                    std::unique_lock lock(window_mutex_);
                    if (!window_moved_.wait(lock, stop, [&] { return i < window_end_; })) return;
                }
                scan(chunks_[i]);
                chunks_[i].done.set_value();
            }
        });
}

void TagFeed::move_window(std::size_t end) {
    {
        const std::lock_guard lock(window_mutex_);
        if (end <= window_end_) return;
        window_end_ = end;
    }
    window_moved_.notify_all();
}

// The workers stop after their current chunk (and are joined) before the
// chunks go.
TagFeed::~TagFeed() = default;

void TagFeed::scan(Chunk& chunk) const {
    if (chunk.begin >= chunk.end) return;
    TagReader reader(bytes_.substr(0, chunk.end), file_, Encoding::Ascii, chunk.begin, chunk.first_line);
    // Entities of a few lines have two key tags (0 and the handle) in some
    // hundred bytes; growing the list as it fills costs copies.
    chunk.tags.reserve((chunk.end - chunk.begin) / 128);
    RawTag tag;
    try {
        while (reader.next(tag)) {
            if (tag.code == 100) chunk.saw_100 = true;
            // The file's first tag tells whether it is a DXF file at all.
            if (!is_key_code(tag.code) && tag.begin != 0) continue;
            auto offset = std::uint64_t(tag.value.data() - bytes_.data()) - tag.begin;
            chunk.tags.push_back({tag.begin, std::uint32_t(tag.line - chunk.first_line), std::uint32_t(offset),
                                  std::uint32_t(tag.value.size()), tag.code});
        }
    } catch (...) {
        chunk.fault = std::current_exception();
    }
}

// The record layer reads a SECTION's name from the first tag after it that
// is no comment, and names whatever stands there when it is no name, so
// that tag is given even when it is no key tag.
std::optional<RawTag> TagFeed::unkept_tag_after(const RawTag& tag) const {
    const std::size_t line_end = bytes_.find('\n', tag.end);
    if (line_end == std::string_view::npos) return std::nullopt;
    try {
        TagReader reader(bytes_, file_, Encoding::Ascii, line_end + 1, tag.line + 2);
        RawTag after;
        if (reader.next(after) && !is_key_code(after.code)) return after;
    } catch (const DxfError&) {
        // A fault there is the scan's to report, where it stands.
    }
    return std::nullopt;
}

bool TagFeed::next(RawTag& tag) {
    if (reader_) return reader_->next(tag);
    if (pending_) {
        tag = *pending_;
        pending_.reset();
        after_section_ = false;
        return true;
    }
    while (chunk_ < chunks_.size()) {
        Chunk& chunk = chunks_[chunk_];
        if (index_ == 0) chunk.scanned.wait();
        if (index_ < chunk.tags.size()) {
            const KeyTag& k = chunk.tags[index_++];
            tag.code = k.code;
            tag.begin = k.begin;
            tag.line = chunk.first_line + long(k.line);
            tag.value = bytes_.substr(k.begin + k.value_offset, k.value_size);
            tag.end = k.begin + k.value_offset + k.value_size;
            const bool section = tag.code == 0 && trim_blanks(tag.value) == "SECTION";
            after_section_ = section || (tag.code == 999 && after_section_);
            pending_ = after_section_ ? unkept_tag_after(tag) : std::nullopt;
            return true;
        }
        if (chunk.fault) std::rethrow_exception(chunk.fault);
        // The tags read are no longer needed.
        std::vector<KeyTag>().swap(chunk.tags);
        ++chunk_;
        index_ = 0;
        move_window(chunk_ + window_size());
    }
    return false;
}

bool TagFeed::saw_subclass_markers() {
    move_window(chunks_.size());  // the rest may be left unread, but is asked about
    for (const auto& chunk : chunks_) chunk.scanned.wait();
    return std::any_of(chunks_.begin(), chunks_.end(), [](const Chunk& c) { return c.saw_100; });
}

void TagFeed::fail(const RawTag& at, const std::string& what) const {
    if (reader_) reader_->fail(at, what);
    throw DxfError(file_, at.line, what);
}

void TagFeed::fail_at_end(const std::string& what) const {
    if (reader_) reader_->fail_at_end(what);
    throw DxfError(file_, lines_, what);
}

}  // namespace qrv::dxf
