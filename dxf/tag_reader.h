// tag_reader.h - the lowest layer of reading: the file's bytes as a
// sequence of tags (group code + value), ASCII or binary.
//
// Each tag knows the exact bytes it came from, so that the layers above can
// write unchanged data back byte for byte.  Every fault in the structure of
// the tags themselves is a DxfError naming the file and the line (for binary
// files: the byte offset).
#pragma once

#include <cstdint>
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

}  // namespace qrv::dxf
