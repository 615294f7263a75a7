/*
 * Sorts DXF group codes into value kinds and uses the kind to check and compare values held as
 * text. value_kind gives the kind of a code, value_fits tests a text against a kind, and
 * same_value tells whether two texts mean the same under a code. Blanks around a value are ignored
 * for every kind but Text, where each character counts.
 */
#include "dxf_group_codes.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace qrv::dxf {

namespace {

// Codes in the gaps between the ranges, such as 5, 80 or 100, count as Text.
ValueKind kind_of(int code) {
    if (code >= 10 && code <= 59) return ValueKind::Real;
    if (code >= 60 && code <= 79) return ValueKind::Int16;
    if (code >= 90 && code <= 99) return ValueKind::Int32;
    if (code >= 110 && code <= 149) return ValueKind::Real;
    if (code >= 160 && code <= 169) return ValueKind::Int64;
    if (code >= 170 && code <= 179) return ValueKind::Int16;
    if (code >= 210 && code <= 239) return ValueKind::Real;
    if (code >= 270 && code <= 289) return ValueKind::Int16;
    if (code >= 290 && code <= 299) return ValueKind::Bool;
    if (code >= 310 && code <= 319) return ValueKind::Binary;
    if (code >= 370 && code <= 389) return ValueKind::Int16;
    if (code >= 400 && code <= 409) return ValueKind::Int16;
    if (code >= 420 && code <= 429) return ValueKind::Int32;
    if (code >= 440 && code <= 459) return ValueKind::Int32;
    if (code >= 460 && code <= 469) return ValueKind::Real;
    if (code == 1004) return ValueKind::Binary;
    if (code >= 1010 && code <= 1059) return ValueKind::Real;
    if (code >= 1060 && code <= 1070) return ValueKind::Int16;
    if (code == 1071) return ValueKind::Int32;
    return ValueKind::Text;
}

// One more than 1071, the highest code that kind_of treats specially. A higher special code would
// need a larger table.
constexpr int kCodes = 1072;

struct KindTable {
    ValueKind kinds[kCodes];
    KindTable() {
        for (int code = 0; code < kCodes; ++code) kinds[code] = kind_of(code);
    }
};

}  // namespace

// Asked for every tag read: a table lookup.
ValueKind value_kind(int code) {
    // Filled once, on the first call. The range test keeps negative and large codes from indexing
    // outside the table.
    static const KindTable table;
    return code >= 0 && code < kCodes ? table.kinds[code] : ValueKind::Text;
}

// Returns a view into the caller's text, so that text must outlive it. Text made only of blanks
// gives an empty view.
std::string_view trim_blanks(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    return text.substr(b, e - b);
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A decimal real: [sign] digits [. digits] [e [sign] digits], with at least
// one digit in the mantissa.
bool real_syntax(std::string_view s) {
    std::size_t i = 0, n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    // Digits on both sides of the point count together, so "5." and ".5" pass but "." does not.
    std::size_t digits = 0;
    while (i < n && is_digit(s[i])) ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && is_digit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exp_digits = 0;
        while (i < n && is_digit(s[i])) ++i, ++exp_digits;
        // An exponent letter needs digits after it: "1e5" passes, "1e" fails.
        if (exp_digits == 0) return false;
    }
    return i == n;
}

bool parse_integer(std::string_view s, long long& out) {
    // from_chars does not take a leading plus, so it is removed first.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Leftover characters or a number too large for the type count as failure.
    return ec == std::errc() && end == s.data() + s.size();
}

bool integer_fits(std::string_view s, long long low, long long high) {
    long long v = 0;
    if (parse_integer(s, v)) return v >= low && v <= high;
    // 64-bit values written unsigned
    unsigned long long u = 0;
    // Only the Int64 range ends at INT64_MAX, so only it gets this second try:
    // 18446744073709551615 fits, while a text with a minus does not.
    if (high != INT64_MAX || s.empty() || s[0] == '-') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), u);
    return ec == std::errc() && end == s.data() + s.size();
}

// An empty text passes.
bool hex_syntax(std::string_view s) {
    for (char c : s)
        if (!is_digit(c) && !((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

bool parse_real(std::string_view s, double& out) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

// The integer ranges take both signed and unsigned spellings: for Int16, "-1" and "65535" fit but
// "65536" does not.
bool value_fits(ValueKind kind, std::string_view text) {
    switch (kind) {
    case ValueKind::Text:
        return true;
    case ValueKind::Real:
        return real_syntax(trim_blanks(text));
    case ValueKind::Int16:
        return integer_fits(trim_blanks(text), -32768, 65535);
    case ValueKind::Int32:
        return integer_fits(trim_blanks(text), INT32_MIN, UINT32_MAX);
    case ValueKind::Int64:
        return integer_fits(trim_blanks(text), INT64_MIN, INT64_MAX);
    case ValueKind::Bool:
        return integer_fits(trim_blanks(text), -128, 255);
    case ValueKind::Binary:
        return hex_syntax(trim_blanks(text));
    }
    return false;
}

// Identical texts are equal at once, even when they do not fit the kind. Otherwise both must
// parse: under code 40, a Real, "1.0" equals "1".
bool same_value(int code, std::string_view a, std::string_view b) {
    if (a == b) return true;
    switch (value_kind(code)) {
    case ValueKind::Real: {
        double x = 0, y = 0;
        // The comparison is exact, without a tolerance.
        return parse_real(trim_blanks(a), x) && parse_real(trim_blanks(b), y) && x == y;
    }
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::Int64:
    case ValueKind::Bool: {
        long long x = 0, y = 0;
        return parse_integer(trim_blanks(a), x) && parse_integer(trim_blanks(b), y) && x == y;
    }
    case ValueKind::Binary: {
        auto ta = trim_blanks(a), tb = trim_blanks(b);
        if (ta.size() != tb.size()) return false;
        // Setting bit 0x20 makes "A" (0x41) equal "a" (0x61); digits already have that bit, so
        // they stay as they are.
        for (std::size_t i = 0; i < ta.size(); ++i)
            if ((ta[i] | 0x20) != (tb[i] | 0x20)) return false;
        return true;
    }
    // The texts are known to differ here, and for Text that settles it.
    case ValueKind::Text:
        return false;
    }
    return false;
}

}  // namespace qrv::dxf
