// svg_groups.h - reading values out of an entity's DXF-form groups.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/drawing.h"

namespace qrv::svg {

// The value text as a number; nullopt when it is not one (or not finite).
// Surrounding blanks are allowed, as some writers right-align numbers.
std::optional<double> parse_number(std::string_view text);

// The first group with the code, or null.
const Group* find_group(const GroupList& groups, int code);

// The first group's value as a number, or the fallback when missing or not
// a number.
double number_of(const GroupList& groups, int code, double fallback);
int integer_of(const GroupList& groups, int code, int fallback);

// Lower-case ASCII copy: names of layers and styles are compared ignoring case.
std::string folded_name(std::string_view name);

}  // namespace qrv::svg
