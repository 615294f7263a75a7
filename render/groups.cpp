/*
 * Looks up an entity's groups by code and turns their text into numbers. The constructor indexes
 * the first position of each low code, find uses that index or scans the list, and the typed
 * getters build on find, giving the fallback when nothing usable is there.
 */
#include "render/groups.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace qrv::render {

std::optional<double> parse_number(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (auto plain = dxf::plain_decimal(text)) return plain;
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "12abc" is no number, not 12.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

EntityGroups::EntityGroups(const dxf::GroupList& groups) : groups_(groups) {
    first_.fill(0);
    const std::size_t count = std::min<std::size_t>(groups.size(), UINT16_MAX);
    // Running backwards lets an earlier group overwrite a later one with the same code, so the
    // first one stays.
    for (std::size_t i = count; i-- > 0;) {
        const int code = groups[i].code;
        if (code >= 0 && code < kIndexed) first_[static_cast<std::size_t>(code)] = static_cast<std::uint16_t>(i + 1);
    }
}

const dxf::Group* EntityGroups::find(int code) const {
    // Positions in a longer list would not fit 16 bits, so such a list is scanned, as are codes
    // outside the index.
    if (code >= 0 && code < kIndexed && groups_.size() <= UINT16_MAX) {
        const std::uint16_t at = first_[static_cast<std::size_t>(code)];
        return at == 0 ? nullptr : &groups_[at - 1u];
    }
    for (const dxf::Group& group : groups_)
        if (group.code == code) return &group;
    return nullptr;
}

double EntityGroups::number(int code, double fallback) const {
    const dxf::Group* group = find(code);
    if (group == nullptr) return fallback;
    return parse_number(group->value).value_or(fallback);
}

int EntityGroups::integer(int code, int fallback) const {
    const double value = number(code, fallback);
    // Casting an out-of-range double to int is undefined, so the range is checked first; fractions
    // are cut off, 2.9 giving 2.
    if (value < -2147483648.0 || value > 2147483647.0) return fallback;
    return static_cast<int>(value);
}

std::string_view EntityGroups::text(int code, std::string_view fallback) const {
    const dxf::Group* group = find(code);
    return group == nullptr ? fallback : std::string_view(group->value);
}

std::string folded_name(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

dxf::PlanOcs plane_of(const EntityGroups& groups, double elevation) {
    return dxf::PlanOcs(groups.number(210, 0.0), groups.number(220, 0.0), groups.number(230, 1.0), elevation);
}

}  // namespace qrv::render
