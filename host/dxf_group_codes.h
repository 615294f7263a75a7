// dxf_group_codes.h - what kind of value each DXF group code carries.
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

ValueKind value_kind(int code);

// Whether the value text is acceptable for its kind.  Surrounding blanks
// are allowed (many writers right-align numbers); integers must fit their
// width, read signed or unsigned since writers differ.
bool value_fits(ValueKind kind, std::string_view text);

// Whether two value texts of a group with this code stand for the same
// value ("1.0" and "1" for a real, " 7" and "7" for an integer).
bool same_value(int code, std::string_view a, std::string_view b);

// Blanks (spaces, tabs) stripped from both ends.
std::string_view trim_blanks(std::string_view text);

}  // namespace qrv::dxf
