#include "dxf_writer.h"

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform_file.h"

namespace qrv::dxf {

namespace {

template <class T>
void put_little_endian(T v, std::string& out) {
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    if constexpr (std::endian::native == std::endian::big)
        for (std::size_t i = 0; i < sizeof v / 2; ++i) std::swap(bytes[i], bytes[sizeof v - 1 - i]);
    out.append(bytes, sizeof v);
}

template <class T>
T number_or_zero(std::string_view text) {
    text = trim_blanks(text);
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    T v{};
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

long long integer_or_zero(std::string_view text) {
    // Unsigned spellings of 16- and 32-bit values wrap as the file means them.
    text = trim_blanks(text);
    long long v = number_or_zero<long long>(text);
    if (v == 0 && !text.empty() && text[0] != '-') v = static_cast<long long>(number_or_zero<unsigned long long>(text));
    return v;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

void encode_binary_value(const Group& g, std::string& out) {
    switch (value_kind(g.code)) {
    case ValueKind::Text:
        out += g.value;
        out += '\0';
        break;
    case ValueKind::Real:
        put_little_endian(number_or_zero<double>(g.value), out);
        break;
    case ValueKind::Int16:
        put_little_endian(static_cast<std::int16_t>(integer_or_zero(g.value)), out);
        break;
    case ValueKind::Int32:
        put_little_endian(static_cast<std::int32_t>(integer_or_zero(g.value)), out);
        break;
    case ValueKind::Int64:
        put_little_endian(static_cast<std::int64_t>(integer_or_zero(g.value)), out);
        break;
    case ValueKind::Bool:
        out += static_cast<char>(integer_or_zero(g.value));
        break;
    case ValueKind::Binary: {
        auto hex = trim_blanks(g.value);
        // Longer data must be split into several groups by the caller.
        std::size_t length = std::min<std::size_t>(hex.size() / 2, 255);
        out += static_cast<char>(length);
        for (std::size_t i = 0; i < length; ++i)
            out += static_cast<char>(hex_digit(hex[2 * i]) << 4 | hex_digit(hex[2 * i + 1]));
        break;
    }
    }
}

}  // namespace

void encode_group(const TagStyle& style, const Group& g, std::string& out) {
    switch (style.encoding) {
    case Encoding::Ascii: {
        // Spelt in a small buffer and added in one piece: new records are
        // spelt a group at a time, millions of them in a large drawing.
        char line[24];
        std::size_t at = 0;
        char code[16];
        auto [end, ec] = std::to_chars(code, code + sizeof code, g.code);
        (void)ec;
        std::size_t width = std::size_t(end - code);
        if (style.padded_codes)
            while (width + at < 3) line[at++] = ' ';
        std::memcpy(line + at, code, width);
        at += width;
        if (style.crlf) line[at++] = '\r';
        line[at++] = '\n';
        const std::size_t ending = style.crlf ? 2 : 1;
        char whole[256];
        if (at + g.value.size() + ending > sizeof whole) {
            out.append(line, at);
            out += g.value;
            out += style.crlf ? "\r\n" : "\n";
            break;
        }
        std::memcpy(whole, line, at);
        std::memcpy(whole + at, g.value.data(), g.value.size());
        char* to = whole + at + g.value.size();
        if (style.crlf) *to++ = '\r';
        *to++ = '\n';
        out.append(whole, std::size_t(to - whole));
        break;
    }
    case Encoding::Binary16:
        put_little_endian(static_cast<std::int16_t>(g.code), out);
        encode_binary_value(g, out);
        break;
    case Encoding::Binary8:
        if (g.code < 255) {
            out += static_cast<char>(g.code);
        } else {
            out += static_cast<char>(255);
            put_little_endian(static_cast<std::int16_t>(g.code), out);
        }
        encode_binary_value(g, out);
        break;
    }
}

namespace {

// Runs bytes that lie together in memory together (unchanged stretches of
// the source, records added one after the other), so that each costs one
// write.
class Output {
public:
    Output(const Store& store, ByteSink& sink) : store_(store), sink_(sink) {}

    void source(std::uint64_t begin, std::uint64_t size) {
        if (size == 0) return;
        bytes(store_.source.substr(begin, size));
    }
    void added(std::string_view piece) {
        // A reused last line of the file may lack its line ending.
        if (!piece.empty() && needs_line_end()) newline();
        bytes(piece);
    }
    void fresh(const Group& g) {
        flush();
        scratch_.clear();
        if (needs_line_end()) scratch_ += store_.style.crlf ? "\r\n" : "\n";
        encode_group(store_.style, g, scratch_);
        sink_.put(scratch_);
        last_ = scratch_.back();
        wrote_ = true;
    }
    void flush() {
        if (!pending_size_) return;
        sink_.put(std::string_view(pending_, pending_size_));
        last_ = pending_[pending_size_ - 1];
        wrote_ = true;
        pending_size_ = 0;
    }

private:
    // Whether what was written so far ends inside a line: a reused last line
    // of the file may lack its line ending (its last byte may be anything,
    // a NUL included).
    bool needs_line_end() const {
        if (store_.style.encoding != Encoding::Ascii) return false;
        if (pending_size_) return pending_[pending_size_ - 1] != '\n';
        return wrote_ && last_ != '\n';
    }

    void bytes(std::string_view piece) {
        if (piece.empty()) return;
        if (pending_size_ && pending_ + pending_size_ == piece.data()) {
            pending_size_ += piece.size();
            return;
        }
        flush();
        pending_ = piece.data();
        pending_size_ = piece.size();
    }
    void newline() {
        flush();
        sink_.put(store_.style.crlf ? "\r\n" : "\n");
        last_ = '\n';
        wrote_ = true;
    }

    const Store& store_;
    ByteSink& sink_;
    const char* pending_ = nullptr;
    std::size_t pending_size_ = 0;
    std::string scratch_;
    char last_ = 0;
    bool wrote_ = false;
};

class StringSink : public ByteSink {
public:
    explicit StringSink(std::string& out) : out_(out) {}
    void put(std::string_view bytes) override { out_ += bytes; }

private:
    std::string& out_;
};

}  // namespace

void write_store(const Store& store, ByteSink& sink) {
    Output o(store, sink);
    for (std::uint16_t index : store.order) {
        for (RecordId id : store.sections[index].records) {
            const Record& r = store.records[id];
            if (!r.live) continue;
            if (!r.edited) {
                if (r.added) o.added(store.bytes(r));
                else o.source(r.begin, r.size);
                continue;
            }
            const EditedRecord& e = *r.edited;
            for (std::size_t i = 0; i < e.groups.size(); ++i) {
                if (e.sources[i].size) o.source(e.sources[i].begin, e.sources[i].size);
                else o.fresh(e.groups[i]);
            }
        }
    }
    o.flush();
}

void write_store(const Store& store, std::string& out) {
    StringSink sink(out);
    write_store(store, sink);
}

namespace {

[[noreturn]] void fail_save(const std::filesystem::path& path, const std::string& what, int error) {
    throw std::runtime_error("cannot save " + path.string() + ": " + what + ": " + std::strerror(error));
}

class TempFile : public ByteSink {
public:
    explicit TempFile(const std::filesystem::path& target) : target_(target) {
        auto dir = target.parent_path();
        if (dir.empty()) dir = ".";
        name_ = temp_name(dir, target);
        fd_ = ::mkstemp(name_.data());
        if (fd_ < 0) fail_save(target_, "cannot create a temporary file in " + dir.string(), errno);
    }
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_) ::unlink(name_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    void put(std::string_view bytes) override {
        // Small pieces are gathered; a large one goes straight to the file,
        // after what was gathered before it.
        constexpr std::size_t kBuffer = 1 << 18;
        if (bytes.size() >= kBuffer / 4 || buffer_.size() + bytes.size() > kBuffer) flush();
        if (bytes.size() >= kBuffer / 4) write_all(bytes);
        else buffer_ += bytes;
    }
    void flush() {
        write_all(buffer_);
        buffer_.clear();
    }
    void write_all(std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) fail_save(target_, "write failed", n < 0 ? errno : ENOSPC);
            bytes.remove_prefix(std::size_t(n));
        }
    }
    // Puts the new drawing in place of the target, on the disk before it
    // answers.
    void commit() {
        struct stat old {};
        const bool replacing = ::stat(target_.string().c_str(), &old) == 0;
        keep_attributes(replacing ? &old : nullptr);
        int fd = fd_;
        fd_ = -1;
        const int synced = platform::sync_file(fd);
        if (::close(fd) != 0 || synced != 0) fail_save(target_, "write failed", synced != 0 ? synced : errno);
        if (replacing && S_ISREG(old.st_mode) && old.st_nlink > 1) {
            write_over_target();
        } else {
            rename_over_target();
        }
        committed_ = true;
    }

private:
    // The temporary file's name: hidden, beside the target, and saying whose
    // it is, so that one left by a killed save is easy to find and clear.
    static std::string temp_name(const std::filesystem::path& dir, const std::filesystem::path& target) {
        return (dir / ("." + target.filename().string() + ".qrv-save-XXXXXX")).string();
    }

    std::filesystem::path folder() const {
        const auto dir = target_.parent_path();
        return dir.empty() ? "." : dir;
    }

    // The new file gets the old one's owner and permissions, or the usual
    // permissions for a new one.
    void keep_attributes(const struct stat* old) {
#if !defined(_WIN32)  // Windows files carry no owner or permission bits to keep
        mode_t mode;
        if (old != nullptr) {
            // Only root can give a file away; for anyone else the new file
            // is theirs, as the old one mostly was.  The owner goes first:
            // changing it clears set-id permission bits.
            if (::geteuid() == 0) (void)::fchown(fd_, old->st_uid, old->st_gid);
            mode = old->st_mode & 07777;
        } else {
            mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        ::fchmod(fd_, mode);
#else
        (void)old;
#endif
    }

    // The usual way: the whole new file takes the target's name in one step,
    // so that a crash leaves the old drawing or the new one, never a mix.
    void rename_over_target() {
        if (int error = platform::replace_file(name_, target_)) fail_save(target_, "cannot rename the temporary file", error);
        committed_ = true;  // the temporary name is gone
        if (int error = platform::sync_folder(folder())) fail_save(target_, "cannot sync its folder", error);
    }

    // A target with other names (hard links) would lose them to a rename:
    // they would go on naming the old drawing.  So the new bytes, already
    // whole and on the disk in the temporary file, are written over the
    // target in place; should that stop half-way, the temporary file is
    // kept and named in the message, since it then holds the only whole copy.
    void write_over_target() {
        const platform::WriteOver written = platform::write_over(name_, target_);
        if (written.error != 0 && written.target_touched) {
            committed_ = true;  // kept
            fail_save(target_, "it may be partly written; the whole new drawing is in " + name_, written.error);
        }
        if (written.error != 0) fail_save(target_, "cannot write over it in place (it has other hard links)", written.error);
        ::unlink(name_.c_str());
        platform::sync_folder(folder());
    }

    std::filesystem::path target_;
    std::string name_;
    int fd_ = -1;
    bool committed_ = false;
    std::string buffer_;
};

}  // namespace

void save_store(const Store& store, const std::filesystem::path& path) {
    if (path.empty()) throw std::runtime_error("cannot save: no file name");
    TempFile temp(path);
    write_store(store, temp);
    temp.flush();
    temp.commit();
}

}  // namespace qrv::dxf
