// group_codes.h - what kind of value each DXF group code carries.
//
// The kind decides how a value is checked on reading, how it is encoded in
// binary DXF, and when two value texts mean the same value.
#pragma once

#include <string_view>

namespace qrv::dxf {

enum class ValueKind : unsigned char {
    Text,    // strings, names, handles, comments
    Real,    // doubles: coordinates, sizes, angles
    Int16,
    Int32,
    Int64,
    Bool,    // 290-299: one byte in binary DXF
    Binary,  // 310-319, 1004: hex text in ASCII, length-prefixed bytes in binary
};

namespace detail {

constexpr ValueKind kind_of(int code) {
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

inline constexpr int kCodes = 1072;

struct KindTable {
    ValueKind kinds[kCodes];
    constexpr KindTable() : kinds() {
        for (int code = 0; code < kCodes; ++code) kinds[code] = kind_of(code);
    }
};

inline constexpr KindTable kKinds{};

}  // namespace detail

// Asked for every tag read: a table lookup.
inline ValueKind value_kind(int code) {
    return code >= 0 && code < detail::kCodes ? detail::kKinds.kinds[code] : ValueKind::Text;
}

// Whether the value text is acceptable for its kind.  Surrounding blanks
// are allowed (many writers right-align numbers); integers must fit their
// width, read signed or unsigned since writers differ.
bool value_fits(ValueKind kind, std::string_view text);

// Whether two value texts of a group with this code stand for the same
// value ("1.0" and "1" for a real, " 7" and "7" for an integer).
bool same_value(int code, std::string_view a, std::string_view b);

// Blanks (spaces, tabs) stripped from both ends.
inline std::string_view trim_blanks(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    return text.substr(b, e - b);
}

}  // namespace qrv::dxf
