/*
 * Turns the bytes of a stored text into displayable UTF-8 and counts the characters of such a
 * text. display_text walks the input from left to right and offers each position first to
 * control_code, then to unicode_escape, then to utf8_sequence. Each of these returns a zero when
 * its pattern does not match, which passes the position on to the next; plain ASCII comes last.
 * Decoded characters are written through append_utf8, while well-formed UTF-8 sequences are copied
 * as they stand. Nothing is remembered between calls.
 */
#include "render/text_codes.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace qrv::render {
namespace {

// Also fills the five places in kHigh to which Windows-1252 assigns no character.
constexpr char32_t kReplacement = 0xfffd;

void append_utf8(std::string& out, char32_t c) {
    // XML allows neither surrogates nor U+FFFE and U+FFFF.
    if ((c >= 0xd800 && c <= 0xdfff) || c == 0xfffe || c == 0xffff || c > 0x10ffff) c = kReplacement;
    // The first byte carries the length and the top bits, each later byte six more bits: 0x20ac is
    // written as e2 82 ac.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// Windows-1252 differs from Latin-1 only in 0x80..0x9f.
char32_t windows_1252(unsigned char byte) {
    static constexpr std::array<char32_t, 32> kHigh = {
        0x20ac, kReplacement, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021,
        0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, kReplacement, 0x017d, kReplacement,
        kReplacement, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014,
        0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, kReplacement, 0x017e, 0x0178};
    // Byte 0x80 takes entry 0, the euro sign; a byte outside this range is its own code point.
    if (byte >= 0x80 && byte < 0xa0) return kHigh[byte - 0x80u];
    return byte;
}

// Length of the well-formed UTF-8 sequence at the start of s, or 0.
std::size_t utf8_sequence(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // Read before any size check, so s must not be empty; display_text calls only while input
    // remains.
    const unsigned char lead = byte(0);
    std::size_t length;
    char32_t c;
    // Leads c0 and c1 could only begin overlong forms, which is why the overlong test below needs
    // no two-byte case. Bytes 80 to bf are continuations, and f5 upwards would pass 0x10ffff.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, c = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, c = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, c = lead & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text must fail here, before the loop reads past it.
    if (s.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        c = c << 6 | (byte(i) & 0x3fu);
    }
    // The bytes e0 82 b0 decode to 0xb0, which fits in two bytes, so they are refused as overlong.
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (overlong || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return 0;
    return length;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "\U+XXXX" at the start of s: the character, or nullopt-like 0.
char32_t unicode_escape(std::string_view s) {
    // The size test comes first so that the indexes up to 6 exist.
    if (s.size() < 7 || s[0] != '\\' || (s[1] != 'U' && s[1] != 'u') || s[2] != '+') return 0;
    char32_t c = 0;
    for (std::size_t i = 3; i < 7; ++i) {
        int digit = hex_digit(s[i]);
        if (digit < 0) return 0;
        // Each digit shifts the earlier ones up by four bits: "00B0" ends as 0xb0.
        c = c << 4 | static_cast<char32_t>(digit);
    }
    return c;
}

// The control code "%%x..." at the start of s: how many bytes it takes and
// what it shows; 0 bytes when s does not start with one.
struct ControlCode {
    // Tells a match from a miss; shows cannot, because a toggle matches and shows 0.
    std::size_t length = 0;
    char32_t shows = 0;  // 0: nothing (a toggle)
};
ControlCode control_code(std::string_view s) {
    if (s.size() < 3 || s[0] != '%' || s[1] != '%') return {};
    // Either letter case is accepted. The cast matters because tolower is undefined for negative
    // char values.
    switch (std::tolower(static_cast<unsigned char>(s[2]))) {
        case 'd': return {3, 0x00b0};
        case 'c': return {3, 0x2300};
        case 'p': return {3, 0x00b1};
        case '%': return {3, U'%'};
        case 'u':
        case 'o': return {3, 0};
        default: break;
    }
    // %%nnn: always three digits.
    if (s.size() < 5) return {};
    // "%%176" accumulates 1, 17, 176 and shows the degree sign.
    unsigned code = 0;
    for (std::size_t i = 2; i < 5; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return {};
        code = code * 10 + static_cast<unsigned>(s[i] - '0');
    }
    // Three digits reach 999 but a code is one byte, so "%%300" is no code and stays in the text
    // as typed.
    if (code > 255) return {};
    // Control characters have no glyph.
    return {5, code < 0x20 ? 0 : windows_1252(static_cast<unsigned char>(code))};
}

}  // namespace

std::string display_text(std::string_view stored) {
    std::string out;
    // Only a starting capacity: a single Windows-1252 byte can grow to three bytes of UTF-8.
    out.reserve(stored.size() + 8);
    std::size_t i = 0;
    while (i < stored.size()) {
        const std::string_view rest = stored.substr(i);
        const auto byte = static_cast<unsigned char>(rest[0]);
        if (ControlCode code = control_code(rest); code.length > 0) {
            if (code.shows != 0) append_utf8(out, code.shows);
            i += code.length;
        } else if (char32_t c = unicode_escape(rest); c != 0) {
            // An escape naming a surrogate, such as \U+D800, comes out as the replacement
            // character.
            append_utf8(out, c);
            i += 7;
        } else if (byte >= 0x80) {
            // UTF-8 is tried before Windows-1252, so c2 b0 stays one degree sign instead of
            // becoming two characters. A lone b0 fails here and becomes the degree sign through
            // the code page; only that byte is consumed, so the next one is judged afresh.
            std::size_t length = utf8_sequence(rest);
            if (length > 0) {
                out.append(rest.substr(0, length));
                i += length;
            } else {
                append_utf8(out, windows_1252(byte));
                ++i;
            }
        } else {
            // Control characters have no glyph (and most are not allowed in XML).
            if (byte == '\t') out += ' ';
            else if (byte >= 0x20 && byte != 0x7f) out += static_cast<char>(byte);
            ++i;
        }
    }
    return out;
}

// Counts the bytes that are not continuations (binary 10xxxxxx), so e2 82 ac counts once. This
// relies on well-formed input, as display_text returns it.
std::size_t character_count(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++count;
    return count;
}

}  // namespace qrv::render
