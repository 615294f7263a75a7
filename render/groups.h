// groups.h - reading values out of an entity's DXF-form groups.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dxf/drawing.h"
#include "dxf/geometry.h"

namespace qrv::render {

// The value text as a number; nullopt when it is not one (or not finite).
// Surrounding blanks are allowed, as some writers right-align numbers.
std::optional<double> parse_number(std::string_view text);

// An entity's or record's groups with the first group of each code found
// in constant time: one pass over the list instead of one per lookup.
class EntityGroups {
public:
    explicit EntityGroups(const dxf::GroupList& groups);
    // It refers to the list: a temporary would be gone before the lookups.
    explicit EntityGroups(dxf::GroupList&&) = delete;

    const dxf::GroupList& list() const { return groups_; }
    // The first group with the code, or null.
    const dxf::Group* find(int code) const;
    // The first group's value as a number, or the fallback when missing or
    // not a number.
    double number(int code, double fallback) const;
    int integer(int code, int fallback) const;
    // The first group's value, or the fallback when missing.
    std::string_view text(int code, std::string_view fallback) const;

private:
    static constexpr int kIndexed = 256;  // codes above (420 and such) are rare
    const dxf::GroupList& groups_;
    std::array<std::uint16_t, kIndexed> first_;  // position + 1, 0 when absent
};

// The plane of an entity from its extrusion (210, 220, 230; +z when absent)
// and the elevation that its own points do not carry.
dxf::PlanOcs plane_of(const EntityGroups& groups, double elevation);

// Lower-case ASCII copy: names of layers and styles are compared ignoring case.
std::string folded_name(std::string_view name);

}  // namespace qrv::render
