#include "dxf/writer.h"

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dxf/file_ops.h"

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

void encode_binary_value(int code, std::string_view value, std::string& out) {
    switch (value_kind(code)) {
    case ValueKind::Text:
        out += value;
        out += '\0';
        break;
    case ValueKind::Real:
        put_little_endian(number_or_zero<double>(value), out);
        break;
    case ValueKind::Int16:
        put_little_endian(static_cast<std::int16_t>(integer_or_zero(value)), out);
        break;
    case ValueKind::Int32:
        put_little_endian(static_cast<std::int32_t>(integer_or_zero(value)), out);
        break;
    case ValueKind::Int64:
        put_little_endian(static_cast<std::int64_t>(integer_or_zero(value)), out);
        break;
    case ValueKind::Bool:
        out += static_cast<char>(integer_or_zero(value));
        break;
    case ValueKind::Binary: {
        auto hex = trim_blanks(value);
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

namespace {

// The group code as the file spells it: right-aligned in three columns when
// the file pads its codes.
struct CodeText {
    char text[8];
    std::size_t size;
};

constexpr CodeText spell_code(int code, bool padded) {
    CodeText c{};
    char digits[8] = {};
    std::size_t width = 0;
    const bool negative = code < 0;
    unsigned value = negative ? 0u - unsigned(code) : unsigned(code);
    do {
        digits[width++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0 && width < 7);
    if (negative && width < 7) digits[width++] = '-';
    if (padded)
        while (c.size + width < 3) c.text[c.size++] = ' ';
    while (width > 0) c.text[c.size++] = digits[--width];
    return c;
}

// Every group of every new record passes through here: the codes DXF knows
// are spelt once, in both forms.
constexpr int kTabledCodes = 1072;
struct CodeTexts {
    CodeText padded[kTabledCodes];
    CodeText plain[kTabledCodes];
};
constexpr CodeTexts kCodeTexts = [] {
    CodeTexts t{};
    for (int code = 0; code < kTabledCodes; ++code) {
        t.padded[code] = spell_code(code, true);
        t.plain[code] = spell_code(code, false);
    }
    return t;
}();

CodeText code_text(const TagStyle& style, int code) {
    if (code >= 0 && code < kTabledCodes) return style.padded_codes ? kCodeTexts.padded[code] : kCodeTexts.plain[code];
    return spell_code(code, style.padded_codes);
}

}  // namespace

std::size_t ascii_group_size(const TagStyle& style, int code, std::string_view value) {
    return code_text(style, code).size + value.size() + (style.crlf ? 4 : 2);
}

char* spell_ascii_group(const TagStyle& style, int code, std::string_view value, char* to) {
    const CodeText c = code_text(style, code);
    std::memcpy(to, c.text, c.size);
    to += c.size;
    if (style.crlf) *to++ = '\r';
    *to++ = '\n';
    if (!value.empty()) std::memcpy(to, value.data(), value.size());
    to += value.size();
    if (style.crlf) *to++ = '\r';
    *to++ = '\n';
    return to;
}

void encode_group(const TagStyle& style, const Group& g, std::string& out) {
    encode_group(style, g.code, g.value, out);
}

void encode_group(const TagStyle& style, int group_code, std::string_view value, std::string& out) {
    switch (style.encoding) {
    case Encoding::Ascii: {
        const std::size_t at = out.size();
        out.resize(at + ascii_group_size(style, group_code, value));
        spell_ascii_group(style, group_code, value, out.data() + at);
        break;
    }
    case Encoding::Binary16:
        put_little_endian(static_cast<std::int16_t>(group_code), out);
        encode_binary_value(group_code, value, out);
        break;
    case Encoding::Binary8:
        if (group_code < 255) {
            out += static_cast<char>(group_code);
        } else {
            out += static_cast<char>(255);
            put_little_endian(static_cast<std::int16_t>(group_code), out);
        }
        encode_binary_value(group_code, value, out);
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
    if (store.unchanged_since_opened()) {
        // What the drawing was given when it was opened (the records every
        // drawing has) is written only with a change: unchanged, the file
        // goes back as it was read, with the EOF it lacked.
        o.source(0, store.source.size());
        if (store.added_eof) o.added(store.bytes(store.records[*store.added_eof]));
        o.flush();
        return;
    }
    for (std::uint16_t index : store.order) {
        for (RecordId id : store.sections[index].records) {
            const Record& r = store.records[id];
            if (!r.live) continue;
            if (!r.edited) {
                if (r.added) o.added(store.bytes(r));
                else o.source(r.begin, r.size);
                continue;
            }
            const EditedRecord& e = *store.edited(r);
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

void write_all(int fd, std::string_view bytes, const std::filesystem::path& target) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail_save(target, "write failed", n < 0 ? errno : ENOSPC);
        bytes.remove_prefix(std::size_t(n));
    }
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
        dxf::write_all(fd_, bytes, target_);
        written_ += bytes.size();
        // The disk takes the file as it is written, rather than all of it
        // in the sync at the end: for a large drawing that wait was as long
        // as writing the file.
        constexpr std::uint64_t kWriteback = std::uint64_t(8) << 20;
        if (written_ - sent_ >= kWriteback) {
            start_writeback(fd_, sent_, written_ - sent_);
            sent_ = written_;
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
        const int synced = sync_file(fd);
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
        if (int error = replace_file(name_, target_)) fail_save(target_, "cannot rename the temporary file", error);
        committed_ = true;  // the temporary name is gone
        if (int error = sync_folder(folder())) fail_save(target_, "cannot sync its folder", error);
    }

    // A target with other names (hard links) would lose them to a rename:
    // they would go on naming the old drawing.  So the new bytes, already
    // whole and on the disk in the temporary file, are written over the
    // target in place; should that stop half-way, the temporary file is
    // kept and named in the message, since it then holds the only whole copy.
    void write_over_target() {
        const WriteOver written = write_over(name_, target_);
        if (written.error != 0 && written.target_touched) {
            committed_ = true;  // kept
            fail_save(target_, "it may be partly written; the whole new drawing is in " + name_, written.error);
        }
        if (written.error != 0) fail_save(target_, "cannot write over it in place (it has other hard links)", written.error);
        ::unlink(name_.c_str());
        sync_folder(folder());
    }

    std::filesystem::path target_;
    std::string name_;
    int fd_ = -1;
    bool committed_ = false;
    std::string buffer_;
    std::uint64_t written_ = 0;  // bytes in the file
    std::uint64_t sent_ = 0;     // of them, asked to go to the disk
};

}  // namespace

namespace {

// A file that is written into where it is: standard output, a device, a
// pipe.  Such a target cannot be replaced by a renamed file, and must not be.
class Straight : public ByteSink {
public:
    Straight(int fd, std::filesystem::path target) : fd_(fd), target_(std::move(target)) {}
    void put(std::string_view bytes) override {
        constexpr std::size_t kBuffer = 1 << 18;
        if (buffer_.size() + bytes.size() > kBuffer) flush();
        if (bytes.size() >= kBuffer) write_all(fd_, bytes, target_);
        else buffer_ += bytes;
    }
    void flush() {
        write_all(fd_, buffer_, target_);
        buffer_.clear();
    }

private:
    int fd_;
    std::filesystem::path target_;
    std::string buffer_;
};

// The file that saving to `path` writes: a symbolic link is followed to the
// file it points to, which is written (the link itself stays as it is).
std::filesystem::path followed_links(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(target, error)) return target;
        std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) fail_save(path, "cannot read the link " + target.string(), error.value());
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    throw std::runtime_error("cannot save " + path.string() + ": too many symbolic links in a row");
}

// A target that exists and is neither a regular file nor a folder.
bool is_device_or_pipe(const std::filesystem::path& target) {
    std::error_code error;
    const auto status = std::filesystem::status(target, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
           !std::filesystem::is_directory(status);
}

void save_straight(const Store& store, int fd, const std::filesystem::path& target) {
    Straight out(fd, target);
    write_store(store, out);
    out.flush();
}

}  // namespace

void save_store(const Store& store, const std::filesystem::path& path) {
    if (path.empty()) throw std::runtime_error("cannot save: no file name");
    if (path == "-") {
        write_bytes_as_they_are(1);
        save_straight(store, 1, "standard output");
        return;
    }
    const std::filesystem::path target = followed_links(path);
    if (is_device_or_pipe(target)) {
        const int fd = ::open(target.string().c_str(), O_WRONLY | kOpenBytes);
        if (fd < 0) fail_save(path, "cannot open", errno);
        try {
            save_straight(store, fd, path);
        } catch (...) {
            ::close(fd);
            throw;
        }
        if (::close(fd) != 0) fail_save(path, "write failed", errno);
        return;
    }
    TempFile temp(target);
    write_store(store, temp);
    temp.flush();
    temp.commit();
}

}  // namespace qrv::dxf
