/*
 * Reads a DXF file tag by tag, each a group code with its value, from ASCII or binary bytes. For
 * ASCII, next first tries a quick scan without bounds checks; whatever that cannot settle is read
 * again from the same place by careful_ascii, which accepts more spellings and throws the errors.
 * Binary numbers are turned into text in scratch_, so such a value holds only until the next call,
 * while texts are views of the bytes themselves. All paths share pos_, which stands at the start
 * of a tag between calls.
 */
#include "dxf/tag_reader.h"

#include <bit>
#include <charconv>
#include <cstring>

namespace qrv::dxf {

namespace {

// Both ASCII paths and the binary one hold codes to this limit; the quick path merely gives up and
// lets the careful one report it.
constexpr int kHighestCode = 1071;

// Makes file text fit for an error message: control characters become '?', and beyond 40 bytes the
// rest is cut and marked with "...".
std::string shown(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    std::string out;
    for (char c : text.substr(0, kLongest)) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    if (text.size() > kLongest) out += "...";
    return "\"" + out + "\"";
}

}  // namespace

// A group code line: blanks around a decimal number; false when it is not one.
bool detail::parse_code(const char* p, const char* e, int& code) {
    while (p < e && (*p == ' ' || *p == '\t')) ++p;
    while (e > p && (e[-1] == ' ' || e[-1] == '\t')) --e;
    // Six characters at most, sign included, keep v at 999999 or below, so it cannot overflow. On
    // any refusal `code` is left untouched.
    if (p == e || e - p > 6) return false;
    int v = 0;
    bool negative = false;
    if (*p == '-') negative = true, ++p;
    // A lone minus is no number.
    if (p == e) return false;
    for (; p < e; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + (*p - '0');
    }
    code = negative ? -v : v;
    return true;
}

Encoding detect_encoding(std::string_view bytes) {
    if (bytes.size() >= kBinarySentinel.size() && bytes.substr(0, kBinarySentinel.size()) == kBinarySentinel) {
        // Both forms start with the group code 0 of "SECTION": one byte 0
        // followed by text, or two bytes 0.
        std::size_t at = kBinarySentinel.size();
        // A binary file too short to show both bytes counts as Binary8; reading it then reports
        // where it ends.
        if (bytes.size() > at + 1 && bytes[at] == 0 && bytes[at + 1] == 0) return Encoding::Binary16;
        return Encoding::Binary8;
    }
    return Encoding::Ascii;
}

TagReader::TagReader(std::string_view bytes, std::filesystem::path file)
    : TagReader(bytes, std::move(file), detect_encoding(bytes), 0) {}

TagReader::TagReader(std::string_view bytes, std::filesystem::path file, Encoding encoding,
                     std::uint64_t start, long first_line)
    : bytes_(bytes), file_(std::move(file)), encoding_(encoding), pos_(start), line_(first_line) {
    // A binary reader starting at 0 must skip the sentinel, which is no tag. Any other start has
    // to be the first byte of a tag.
    if (encoding_ != Encoding::Ascii && pos_ == 0) pos_ = kBinarySentinel.size();
    // Marks how far the quick path may scan. Without a line end it is 0, which no position is
    // below, so each tag takes the careful path.
    auto last = bytes_.rfind('\n');
    last_nl_ = last == std::string_view::npos ? 0 : last;
}

TagReader::TagReader(std::string_view bytes, const std::filesystem::path* file, Encoding encoding, std::uint64_t start,
                     bool file_bytes)
    : TagReader(bytes, std::filesystem::path(), encoding, start) {
    // Only the pointer is kept, which spares copying the path for each record read; the path must
    // outlive the reader.
    named_ = file;
    // A block of added bytes has no sentinel, so a start of 0 there really is the first tag and
    // the skip is undone.
    if (!file_bytes) pos_ = start;
}

void TagReader::fail(const RawTag& at, const std::string& what) const {
    if (encoding_ == Encoding::Ascii) throw DxfError(*named_, at.line, what);
    throw DxfError(*named_, 0, "at byte " + std::to_string(at.begin) + ": " + what);
}

void TagReader::fail_at_end(const std::string& what) const {
    // line_ is the line to be read next, so the last one read is one before it.
    if (encoding_ == Encoding::Ascii) throw DxfError(*named_, line_ - 1, what);
    throw DxfError(*named_, 0, "at byte " + std::to_string(bytes_.size()) + ": " + what);
}

bool TagReader::next(RawTag& tag) {
    // Callers reuse one tag for many calls, so the mark of an earlier binary real must not linger.
    tag.is_real = false;
    return encoding_ == Encoding::Ascii ? next_ascii(tag) : next_binary(tag);
}

namespace {

// A character below '0' wraps to a large unsigned value, so one comparison checks both ends: a
// blank gives 240.
inline bool digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The quick spellings below are read without bounds checks: the caller
// makes sure that a line end follows, and none of them reads past one.

// A group code line: blanks, digits, maybe '\r', '\n'.  Returns its line
// end, or null for anything else (the careful path then decides).
inline const char* quick_code(const char* p, int& code) {
    while (*p == ' ') ++p;
    const char* digits = p;
    int v = 0;
    while (digit(*p) && p - digits < 5) v = v * 10 + (*p++ - '0');
    // At most five digits were taken, so v cannot overflow. A sixth digit, a minus or a trailing
    // blank is still at p and fails the line end test below.
    if (p == digits || v > kHighestCode) return nullptr;
    if (*p == '\r') ++p;
    if (*p != '\n') return nullptr;
    code = v;
    return p;
}

// [-]digits[.digits][e[+-]digits]; returns where it stops, or null.
inline const char* quick_real(const char* p) {
    if (*p == '-') ++p;
    const char* digits = p;
    while (digit(*p)) ++p;
    if (*p == '.') {
        ++p;
        while (digit(*p)) ++p;
    }
    // Refuses an empty number and a lone point, while ".5" and "5." pass.
    if (p == digits || (p == digits + 1 && *digits == '.')) return nullptr;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        const char* exp = p;
        while (digit(*p)) ++p;
        // An exponent mark without digits, as in "1e", is left to the careful path to judge.
        if (p == exp) return nullptr;
    }
    return p;
}

// An integer of at most `max_digits` digits, right-aligned or not.
inline const char* quick_integer(const char* p, int max_digits) {
    while (*p == ' ') ++p;
    // The sign does not count towards max_digits.
    if (*p == '-') ++p;
    const char* digits = p;
    while (digit(*p)) ++p;
    if (p == digits || p - digits > max_digits) return nullptr;
    return p;
}

}  // namespace

bool TagReader::next_ascii(RawTag& tag) {
    const std::size_t size = bytes_.size();
    if (pos_ >= size) return false;
    const char* base = bytes_.data();
    // The first tag of the bytes always goes the careful way, since a byte order mark may stand
    // before it. Past that, a start before the last line end guarantees that quick_code meets a
    // '\n' in time.
    const char* code_nl = pos_ > 0 && pos_ < last_nl_ ? quick_code(base + pos_, tag.code) : nullptr;
    // The value line must end in a line end too, before the last one.
    if (!code_nl || code_nl >= base + last_nl_) return careful_ascii(tag);
    const char* value_begin = code_nl + 1;

    const char* stop = nullptr;
    // The digit limits keep each number within its type without a range check: 9999 fits 16 bits,
    // 999999999 fits 32 and 18 digits fit 64. A longer one such as "12345" may fit too, but
    // careful_ascii decides that.
    switch (value_kind(tag.code)) {
    case ValueKind::Real:
        stop = quick_real(value_begin);
        break;
    case ValueKind::Int16:
        stop = quick_integer(value_begin, 4);
        break;
    case ValueKind::Int32:
        stop = quick_integer(value_begin, 9);
        break;
    case ValueKind::Int64:
        stop = quick_integer(value_begin, 18);
        break;
    case ValueKind::Bool:
    case ValueKind::Binary:
        return careful_ascii(tag);
    case ValueKind::Text:
        // Most texts are short: a plain loop first, memchr for long ones.
        stop = value_begin;
        for (int n = 0; *stop != '\n' && n < 24; ++n) ++stop;
        // The count includes the last line end, which lies at or after `stop`, so the search
        // cannot come back empty.
        if (*stop != '\n') stop = static_cast<const char*>(std::memchr(stop, '\n', std::size_t(base + last_nl_ + 1 - stop)));
        if (stop > value_begin && stop[-1] == '\r') --stop;
        break;
    }
    // Neither pos_ nor line_ has moved yet, so the careful path starts over on the same tag.
    if (!stop) return careful_ascii(tag);
    const char* next = stop;
    if (*next == '\r') ++next;
    // A number followed by blanks, or by anything else, ends up here.
    if (*next != '\n') return careful_ascii(tag);
    ++next;
    tag.begin = pos_;
    tag.line = line_;
    tag.value = std::string_view(value_begin, std::size_t(stop - value_begin));
    pos_ = std::size_t(next - base);
    tag.end = pos_;
    line_ += 2;
    return true;
}

bool TagReader::careful_ascii(RawTag& tag) {
    const std::size_t size = bytes_.size();
    const char* base = bytes_.data();
    tag.begin = pos_;
    tag.line = line_;

    const char* code_begin = base + pos_;
    // next_ascii has made sure that pos_ is below size, so there is at least one byte to search.
    const char* code_nl = static_cast<const char*>(std::memchr(code_begin, '\n', size - pos_));
    const char* code_end = code_nl ? code_nl : base + size;
    if (code_end > code_begin && code_end[-1] == '\r') --code_end;
    // A byte order mark may precede the first group code.
    if (pos_ == 0 && code_end - code_begin >= 3 && std::memcmp(code_begin, "\xEF\xBB\xBF", 3) == 0)
        code_begin += 3;
    if (!detail::parse_code(code_begin, code_end, tag.code)) {
        if (pos_ == 0 && line_ == 1) fail(tag, "not a DXF file (the first line is not a group code)");
        fail(tag, "group code is not a number: " + shown(trim_blanks({code_begin, std::size_t(code_end - code_begin)})));
    }
    if (tag.code < 0 || tag.code > kHighestCode)
        fail(tag, "group code out of range: " + std::to_string(tag.code));
    // A code line that is the last thing in the bytes has no value line, not even an empty one.
    if (!code_nl || code_nl + 1 == base + size)
        fail(tag, "the file ends after group code " + std::to_string(tag.code) + " without its value");

    const char* value_begin = code_nl + 1;
    std::size_t rest = size - std::size_t(value_begin - base);
    const char* value_nl = static_cast<const char*>(std::memchr(value_begin, '\n', rest));
    const char* value_end = value_nl ? value_nl : base + size;
    // The last value may lack its line end; pos_ then becomes size and the next call returns
    // false.
    pos_ = value_nl ? std::size_t(value_nl + 1 - base) : size;
    if (value_end > value_begin && value_end[-1] == '\r') --value_end;
    tag.value = std::string_view(value_begin, std::size_t(value_end - value_begin));
    tag.end = pos_;
    line_ += 2;

    ValueKind kind = value_kind(tag.code);
    if (kind != ValueKind::Text && !value_fits(kind, tag.value)) {
        // The error should name the value's line, one below the code's, and `tag` itself keeps the
        // line it has.
        RawTag at = tag;
        at.line = tag.line + 1;
        fail(at, "value " + shown(tag.value) + " does not fit group code " + std::to_string(tag.code));
    }
    return true;
}

namespace {

template <class T>
T little_endian(const char* p) {
    T v;
    // Copied byte by byte, since values in a binary file stand at any address, not just at aligned
    // ones.
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) {
        auto* b = reinterpret_cast<unsigned char*>(&v);
        for (std::size_t i = 0; i < sizeof v / 2; ++i) std::swap(b[i], b[sizeof v - 1 - i]);
    }
    return v;
}

}  // namespace

bool TagReader::next_binary(RawTag& tag) {
    const std::size_t size = bytes_.size();
    if (pos_ >= size) return false;
    const char* base = bytes_.data();
    tag.begin = pos_;
    tag.line = 0;
    // Has to run before each read. As pos_ only moves past bytes checked this way, it never
    // exceeds size and the subtraction cannot wrap.
    auto need = [&](std::size_t n, const char* what) {
        if (size - pos_ < n) fail(tag, std::string("the file ends inside ") + what);
    };

    if (encoding_ == Encoding::Binary16) {
        need(2, "a group code");
        tag.code = little_endian<std::int16_t>(base + pos_);
        pos_ += 2;
    } else {
        need(1, "a group code");
        tag.code = static_cast<unsigned char>(base[pos_]);
        pos_ += 1;
        // Codes that do not fit one byte follow a byte of 255 as two bytes, low one first: 255,
        // 47, 4 is 4 * 256 + 47 = 1071.
        if (tag.code == 255) {
            need(2, "a group code");
            tag.code = little_endian<std::int16_t>(base + pos_);
            pos_ += 2;
        }
    }
    if (tag.code < 0 || tag.code > kHighestCode)
        fail(tag, "group code out of range: " + std::to_string(tag.code));

    // Roomy enough that to_chars cannot fail: the longest shortest form of a double, such as
    // "-1.7976931348623157e+308", takes 24 characters.
    char number[32];
    auto number_text = [&](auto value) {
        if (!number_texts_) {
            // The value then comes out empty, not as the text of the tag before.
            scratch_.clear();
            return;
        }
        auto [end, ec] = std::to_chars(number, number + sizeof number, value);
        (void)ec;
        scratch_.assign(number, end);
    };
    switch (value_kind(tag.code)) {
    case ValueKind::Text: {
        // A text is the file's own bytes up to its NUL: no copy needed.
        const char* s = base + pos_;
        const char* nul = static_cast<const char*>(std::memchr(s, '\0', size - pos_));
        if (!nul) fail(tag, "the file ends inside the text of group code " + std::to_string(tag.code));
        pos_ = std::size_t(nul + 1 - base);
        tag.value = std::string_view(s, std::size_t(nul - s));
        tag.end = pos_;
        return true;
    }
    case ValueKind::Real:
        need(8, "a real value");
        // The number itself is handed over as well, so a caller can do without the text, which
        // costs far more to make.
        tag.is_real = true;
        tag.real = little_endian<double>(base + pos_);
        // A real is spelt only when both switches are on. A whole number comes without a point
        // here: 5.0 gives "5".
        if (real_texts_) number_text(tag.real);
        else scratch_.clear();
        pos_ += 8;
        break;
    case ValueKind::Int16:
        need(2, "an integer value");
        number_text(little_endian<std::int16_t>(base + pos_));
        pos_ += 2;
        break;
    case ValueKind::Int32:
        need(4, "an integer value");
        number_text(little_endian<std::int32_t>(base + pos_));
        pos_ += 4;
        break;
    case ValueKind::Int64:
        need(8, "an integer value");
        number_text(little_endian<std::int64_t>(base + pos_));
        pos_ += 8;
        break;
    case ValueKind::Bool:
        need(1, "a flag value");
        // Goes through unsigned char so that a byte of 200 reads "200" and not a negative number.
        number_text(static_cast<int>(static_cast<unsigned char>(base[pos_])));
        pos_ += 1;
        break;
    case ValueKind::Binary: {
        need(1, "binary data");
        // The length is one byte, so a chunk holds at most 255 bytes and its text at most 510
        // characters.
        std::size_t length = static_cast<unsigned char>(base[pos_]);
        pos_ += 1;
        need(length, "binary data");
        static constexpr char kHex[] = "0123456789ABCDEF";
        scratch_.clear();
        for (std::size_t i = 0; i < length; ++i) {
            auto b = static_cast<unsigned char>(base[pos_ + i]);
            // High half first: the byte 31 becomes "1F".
            scratch_ += kHex[b >> 4];
            scratch_ += kHex[b & 15];
        }
        pos_ += length;
        break;
    }
    }
    // A view of scratch_, which the next number or binary chunk overwrites; whoever keeps the
    // value must copy it.
    tag.value = scratch_;
    tag.end = pos_;
    return true;
}

}  // namespace qrv::dxf
