/*
 * Turns the value texts of an entity's groups into numbers and folds names for comparing. The
 * lookups build on one another: integer_of calls number_of, which takes the group from find_group
 * and its value from parse_number. Only the first group with a code counts, so an unreadable first
 * value gives the fallback even if a later group with that code would parse.
 */
#include "host/svg_groups.h"

#include <charconv>
#include <cmath>

namespace qrv::svg {

std::optional<double> parse_number(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so "+2.5" would fail without this.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check turns down trailing text such as "12abc"; from_chars also reads "inf" and
    // "nan", hence the finiteness test.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

const Group* find_group(const GroupList& groups, int code) {
    for (const Group& group : groups)
        if (group.code == code) return &group;
    return nullptr;
}

double number_of(const GroupList& groups, int code, double fallback) {
    const Group* group = find_group(groups, code);
    if (group == nullptr) return fallback;
    return parse_number(group->value).value_or(fallback);
}

int integer_of(const GroupList& groups, int code, int fallback) {
    double value = number_of(groups, code, fallback);
    // Checked before the cast, since converting a double outside the range of int is undefined;
    // inside it the fraction is cut off, 2.9 giving 2.
    if (value < -2147483648.0 || value > 2147483647.0) return fallback;
    return static_cast<int>(value);
}

std::string folded_name(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

}  // namespace qrv::svg
