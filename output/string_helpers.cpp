#include "output/string_helpers.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "output/bounded_text.h"

namespace {

// Copies count characters of text from position from into out, stopping at
// the end of the text and of the buffer.
void copy_span(const char *text, std::size_t from, std::size_t count, char *out, std::size_t size) {
    if (out == nullptr || size == 0) {
        return;
    }
    const std::size_t length = text == nullptr ? 0 : std::strlen(text);
    std::size_t n = 0;
    if (from < length) {
        n = length - from < count ? length - from : count;
    }
    if (n > size - 1) {
        n = size - 1;
    }
    if (n > 0) {
        std::memmove(out, text + from, n);
    }
    out[n] = '\0';
}

}  // namespace

void str_repeat(char *out, std::size_t size, const char *piece, int count) {
    TextBuilder builder(out, size);
    for (int i = 1; i < count && !builder.overflowed(); ++i) {
        builder.append(piece);
    }
}

void str_field(const char *text, char *out, std::size_t size, int n, const char *separator) {
    if (text == nullptr) {
        copy_text(out, size, "");
        return;
    }
    const bool one_char = separator != nullptr && separator[0] != '\0' && separator[1] == '\0';
    const char sep = one_char ? separator[0] : '\0';
    // Fields are read left to right; the work stops at the n-th separator,
    // and a text that ends first gives the field after the last separator.
    std::size_t start = 0;
    int field = 1;
    std::size_t i = 0;
    for (; text[i] != '\0'; ++i) {
        if (one_char && text[i] == sep) {
            if (field == n) {
                break;
            }
            ++field;
            start = i + 1;
        }
    }
    copy_span(text, start, i - start, out, size);
}

int str_find(const char *text, const char *pattern) {
    if (text == nullptr || pattern == nullptr || pattern[0] == '\0') {
        return -1;
    }
    const char *hit = std::strstr(text, pattern);
    return hit == nullptr ? -1 : static_cast<int>(hit - text);
}

void str_tail(const char *text, char *out, std::size_t size, int start) {
    // copy_span moves the bytes, so out may be text itself.
    copy_span(text, start < 0 ? 0 : static_cast<std::size_t>(start), static_cast<std::size_t>(-1), out, size);
}

void str_head(const char *text, char *out, std::size_t size, int count) {
    copy_span(text, 0, count < 0 ? 0 : static_cast<std::size_t>(count), out, size);
}

void str_range(const char *text, char *out, std::size_t size, int from, int to) {
    if (from < 0) {
        from = 0;
    }
    const std::size_t count = to > from ? static_cast<std::size_t>(to - from) : 0;
    copy_span(text, static_cast<std::size_t>(from), count, out, size);
}

bool str_equal_nocase(const char *a, const char *b) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        char ca = *a;
        char cb = *b;
        if (ca >= 'a' && ca <= 'z') ca = static_cast<char>(ca - 'a' + 'A');
        if (cb >= 'a' && cb <= 'z') cb = static_cast<char>(cb - 'a' + 'A');
        if (ca != cb) return false;
    }
    return *a == *b;
}

namespace {

// A plain decimal ([-]digits[.digits]) of at most 19 digits whose digits
// make an integer of at most 2^53, with at most 22 decimals: then the integer
// and the power of ten are exact doubles, and their quotient is the
// correctly rounded value, as from_chars gives it.  Every number the module
// reads back from its own texts is one; false for anything else.
bool read_short_decimal(const char *text, double &value) {
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char *p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::uint64_t digits_value = 0;
    int digits = 0;
    int decimals = -1;  // none before the point
    for (;; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (++digits > 19) return false;
            digits_value = digits_value * 10 + std::uint64_t(*p - '0');
            if (decimals >= 0) ++decimals;
        } else if (*p == '.' && decimals < 0) {
            decimals = 0;
        } else {
            break;
        }
    }
    if (*p != '\0' || digits == 0 || decimals > 22 || digits_value > (std::uint64_t(1) << 53)) return false;
    const double magnitude = double(digits_value) / kPowersOfTen[decimals < 0 ? 0 : decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

double text_number(const char *text) {
    // Read for every label, several times over: the plain decimals the
    // module writes the quick way first.
    double value = 0.0;
    if (read_short_decimal(text, value)) return value;
    const char *end = text + std::strlen(text);
    const auto read = std::from_chars(text, end, value, std::chars_format::fixed);
    // Anything else (blanks or a sign before it, an exponent, trailing
    // text, a value out of range) as atof reads it.
    if (read.ec == std::errc() && read.ptr == end) return value;
    return std::atof(text);
}

int text_integer(const char *text) {
    // Read for every bearing's degrees, minutes and seconds.
    int value = 0;
    int digits = 0;
    for (const char *p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9' || ++digits > 9) return std::atoi(text);
        value = value * 10 + (*p - '0');
    }
    return digits > 0 ? value : std::atoi(text);
}
