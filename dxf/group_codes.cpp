/*
 * Judges DXF value texts by their kind: whether a text is well formed and in range, and whether
 * two texts mean the same value. Both entry points strip blanks before they hand numbers and hex
 * to the local parsers, which accept none themselves. Checking a real looks at its spelling alone,
 * while comparing two reals converts them to numbers.
 */
#include "dxf/group_codes.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace qrv::dxf {


namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A decimal real: [sign] digits [. digits] [e [sign] digits], with at least
// one digit in the mantissa.
bool real_syntax(std::string_view s) {
    std::size_t i = 0, n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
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
        if (exp_digits == 0) return false;
    }
    return i == n;
}

bool parse_integer(std::string_view s, long long& out) {
    // from_chars takes a minus sign but no plus, so a leading plus is dropped first.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool integer_fits(std::string_view s, long long low, long long high) {
    long long v = 0;
    if (parse_integer(s, v)) return v >= low && v <= high;
    // 64-bit values written unsigned
    unsigned long long u = 0;
    // Only the Int64 range gets past this line: 9223372036854775808 overflows long long but is
    // still accepted as an unsigned value.
    if (high != INT64_MAX || s.empty() || s[0] == '-') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), u);
    return ec == std::errc() && end == s.data() + s.size();
}

// An empty text passes, and so does an odd number of digits.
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
        // The range joins the signed and the unsigned byte, so 0 and 1 are not the only values
        // accepted.
        return integer_fits(trim_blanks(text), -128, 255);
    case ValueKind::Binary:
        return hex_syntax(trim_blanks(text));
    }
    return false;
}

bool same_value(int code, std::string_view a, std::string_view b) {
    // Identical texts are the same value even where neither would parse as its kind.
    if (a == b) return true;
    switch (value_kind(code)) {
    case ValueKind::Real: {
        double x = 0, y = 0;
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
        // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61) and leaves the digits, 0x30 to 0x39,
        // as they are, so the case of hex letters does not count.
        for (std::size_t i = 0; i < ta.size(); ++i)
            if ((ta[i] | 0x20) != (tb[i] | 0x20)) return false;
        return true;
    }
    case ValueKind::Text:
        return false;
    }
    return false;
}

}  // namespace qrv::dxf
