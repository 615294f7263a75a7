// tag_reader.h - the lowest layer of reading: the file's bytes as a
// sequence of tags (group code + value), ASCII or binary.
//
// Each tag knows the exact bytes it came from, so that the layers above can
// write unchanged data back byte for byte.  Every fault in the structure of
// the tags themselves is a DxfError naming the file and the line (for binary
// files: the byte offset).
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "dxf/drawing.h"
#include "dxf/group_codes.h"

namespace qrv::dxf {

enum class Encoding : unsigned char {
    Ascii,
    Binary8,   // binary DXF with one-byte group codes (255 escapes a two-byte one)
    Binary16,  // binary DXF with two-byte group codes
};

inline constexpr std::string_view kBinarySentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

// Which encoding the bytes use (decided from their beginning).
Encoding detect_encoding(std::string_view bytes);

struct RawTag {
    int code = 0;
    // The value as text: for ASCII a view of the file without its line ending;
    // for binary the decoded value (valid until the next tag is read).
    std::string_view value;
    std::uint64_t begin = 0;  // the tag's bytes in the source, line endings included
    std::uint64_t end = 0;
    long line = 0;            // ASCII: line of the group code (from 1); binary: 0
    // A binary file's real, as it stands in the file (its text is `value`,
    // unless the reader leaves reals unspelt).
    bool is_real = false;
    double real = 0.0;
};

// The tags of ASCII bytes that a TagReader has read before without error
// (a record read again) from `start` on: lines taken in pairs and not
// checked again, each tag as TagReader gives it.  Records are read again
// one by one, over and over (the module lists each entity twice), and the
// checks were most of the cost.  The bytes must not start the file (its
// byte order mark is the reader's to pass over).
template <class Visit>
void for_each_known_ascii_tag(std::string_view bytes, std::uint64_t start, Visit visit);

class TagReader {
public:
    // `bytes` must outlive the reader; `file` names the source in errors.
    TagReader(std::string_view bytes, std::filesystem::path file);
    // Reads from `start`, which is the start of line `first_line`.
    TagReader(std::string_view bytes, std::filesystem::path file, Encoding encoding,
              std::uint64_t start, long first_line = 1);
    // The same naming a file that outlives the reader (records are read
    // again one by one, and a copy of the name per record costs more than
    // reading most of them), for bytes that are a file's only when
    // `file_bytes`: a binary file's sentinel is passed over at its start,
    // and other bytes have none.
    TagReader(std::string_view bytes, const std::filesystem::path* file, Encoding encoding, std::uint64_t start,
              bool file_bytes);
    // It may point at its own copy of the name.
    TagReader(const TagReader&) = delete;
    TagReader& operator=(const TagReader&) = delete;

    // The next tag; false at the end of the bytes.  Throws DxfError.
    bool next(RawTag& tag);
    Encoding encoding() const { return encoding_; }
    // Binary numbers are then not spelt as text (their values read empty):
    // for readers that look at texts only, as the loader does.
    void leave_numbers_unspelt() { number_texts_ = false; }
    // Only the reals (for readers that take `RawTag::real`).
    void leave_reals_unspelt() { real_texts_ = false; }
    // Where the next tag starts.
    std::uint64_t position() const { return pos_; }
    // A DxfError at the tag (its line, or for binary files its byte offset).
    [[noreturn]] void fail(const RawTag& at, const std::string& what) const;
    // A DxfError at the end of the bytes.
    [[noreturn]] void fail_at_end(const std::string& what) const;

private:
    bool next_ascii(RawTag& tag);
    bool careful_ascii(RawTag& tag);
    bool next_binary(RawTag& tag);

    std::string_view bytes_;
    std::filesystem::path file_;
    const std::filesystem::path* named_ = &file_;  // the file errors name
    bool number_texts_ = true;
    bool real_texts_ = true;
    Encoding encoding_;
    std::uint64_t pos_ = 0;
    std::uint64_t last_nl_ = 0;  // the last line end: quick reading stops before it
    long line_ = 1;
    std::string scratch_;  // decoded binary values
};

namespace detail {
// A group code line as the reader takes it: blanks around a decimal number.
bool parse_code(const char* p, const char* e, int& code);
}  // namespace detail

template <class Visit>
void for_each_known_ascii_tag(std::string_view bytes, std::uint64_t start, Visit visit) {
    const char* const base = bytes.data();
    const char* const end = base + bytes.size();
    const char* p = base + start;
    RawTag tag;
    while (p < end) {
        const char* code_nl = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
        if (code_nl == nullptr) return;  // as read before: nothing follows the last tag
        const char* code_end = code_nl > p && code_nl[-1] == '\r' ? code_nl - 1 : code_nl;
        // Codes are written as digits after blanks; any other form the
        // reader took goes the general way.
        const char* digits = p;
        while (digits < code_end && *digits == ' ') ++digits;
        int code = 0;
        const char* q = digits;
        for (; q < code_end && static_cast<unsigned char>(*q - '0') < 10; ++q) code = code * 10 + (*q - '0');
        if (q == code_end && q > digits && q - digits <= 6) {
            tag.code = code;
        } else {
            detail::parse_code(p, code_end, tag.code);
        }
        const char* value = code_nl + 1;
        const char* value_nl = static_cast<const char*>(std::memchr(value, '\n', std::size_t(end - value)));
        const char* value_end = value_nl != nullptr ? value_nl : end;
        const char* next = value_nl != nullptr ? value_nl + 1 : end;
        if (value_end > value && value_end[-1] == '\r') --value_end;
        tag.value = std::string_view(value, std::size_t(value_end - value));
        tag.begin = std::uint64_t(p - base);
        tag.end = std::uint64_t(next - base);
        visit(tag);
        p = next;
    }
}

}  // namespace qrv::dxf
