/*
 * Turns a filter list into conditions and tests entities against them. from_list refuses the whole
 * list at the first item it cannot use, so passes meets only conditions it can test, and passes
 * stops at the first one that fails. Text conditions go through wildcard_match, which splits the
 * pattern at commas and matches each alternative on its own, character by character, going back
 * only where a * has to take more text.
 */
#include "host/input/selection_filter.h"

#include <algorithm>
#include <cctype>

#include "host/entity_lists.h"
#include "host/input/case.h"

namespace qrv {
namespace {

// Where the class opened at p[open] ('[') closes; npos when it does not.
std::size_t class_end(std::string_view p, std::size_t open) {
    // Both skips come before the search, so that in [~]a] the ] at index 2 is a member and the
    // class closes at index 4. [] and [~] therefore count as unclosed.
    std::size_t i = open + 1;
    if (i < p.size() && p[i] == '~') ++i;
    if (i < p.size() && p[i] == ']') ++i;  // a leading ] is a member
    return p.find(']', i);
}

bool in_class(char c, std::string_view members) {
    for (std::size_t i = 0; i < members.size(); ++i) {
        // A - makes a range only with a member on both sides: in a-f- the last one stands for
        // itself.
        if (i + 2 < members.size() && members[i + 1] == '-') {
            if (upper_char(members[i]) <= upper_char(c) && upper_char(c) <= upper_char(members[i + 2])) return true;
            i += 2;
        } else if (upper_char(members[i]) == upper_char(c)) {
            return true;
        }
    }
    return false;
}

// Matches one character of the text against the pattern element at p[i];
// `next` receives where the following element starts.
bool match_element(char c, std::string_view p, std::size_t i, std::size_t& next) {
    next = i + 1;
    switch (p[i]) {
    case '`':
        if (i + 1 < p.size()) {
            next = i + 2;
            return upper_char(p[i + 1]) == upper_char(c);
        }
        return c == '`';
    case '?': return true;
    case '#': return std::isdigit(static_cast<unsigned char>(c)) != 0;
    case '@': return std::isalpha(static_cast<unsigned char>(c)) != 0;
    case '.': return std::isalnum(static_cast<unsigned char>(c)) == 0;
    case '[': {
        const std::size_t close = class_end(p, i);
        // An unclosed [ is an ordinary character, and next stays at i + 1.
        if (close == std::string_view::npos) return c == '[';
        next = close + 1;
        const bool negated = p[i + 1] == '~';
        // For [~abc] at i = 0, close is 5 and the members are the 3 characters from index 2.
        const std::string_view members = p.substr(i + (negated ? 2 : 1), close - i - (negated ? 2 : 1));
        return in_class(c, members) != negated;
    }
    default: return upper_char(p[i]) == upper_char(c);
    }
}

bool match_from(std::string_view t, std::size_t ti, std::string_view p, std::size_t pi) {
    while (pi < p.size()) {
        if (p[pi] == '*') {
            while (pi < p.size() && p[pi] == '*') ++pi;
            if (pi == p.size()) return true;
            // Tries each length the * could take, shortest first. For W*L against WALL, k = 1
            // fails on A, k = 2 matches L but leaves text over, and k = 3 succeeds.
            for (std::size_t k = ti; k <= t.size(); ++k)
                if (match_from(t, k, p, pi)) return true;
            return false;
        }
        std::size_t next = pi;
        if (ti >= t.size() || !match_element(t[ti], p, pi, next)) return false;
        pi = next;
        ++ti;
    }
    return ti == t.size();
}

bool match_one(std::string_view text, std::string_view pattern) {
    // The ~ negates this one alternative, not the whole comma list; a lone ~ matches any text that
    // is not empty.
    if (!pattern.empty() && pattern.front() == '~') return !match_from(text, 0, pattern.substr(1), 0);
    return match_from(text, 0, pattern, 0);
}

// The patterns of a comma list; a comma after ` belongs to its pattern.
std::vector<std::string_view> alternatives(std::string_view pattern) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '`') ++i;
        else if (pattern[i] == ',') {
            parts.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    // Added even when empty, so an empty pattern gives one part, which matches only empty text.
    parts.push_back(pattern.substr(start));
    return parts;
}

// What an entity without the group has: layer 0, colour BYLAYER.
std::string missing_text(int code) { return code == 8 ? "0" : ""; }
// A filter value of 0 is therefore also met by an entity that lacks the group, except for group
// 62.
long missing_integer(int code) { return code == 62 ? 256 : 0; }

}  // namespace

bool wildcard_match(std::string_view text, std::string_view pattern) {
    const auto parts = alternatives(pattern);
    return std::any_of(parts.begin(), parts.end(), [text](std::string_view p) { return match_one(text, p); });
}

// A null list gives a filter without conditions, which every entity passes.
std::optional<SelectionFilter> SelectionFilter::from_list(const resbuf* list, std::string* why) {
    SelectionFilter filter;
    for (const resbuf* item = list; item != nullptr; item = item->rbnext) {
        // acutBuildList writes group 0 as RTDXF0; some callers put 0 itself.
        const int code = item->restype == RTDXF0 ? 0 : item->restype;
        switch (code == 0 ? ValueKind::Text : value_kind(code)) {
        case ValueKind::Text:
            // break leaves only the switch and ends in the refusal below; continue goes on to the
            // next item.
            if (code < 0 || (code > 9 && code != 100)) break;
            filter.conditions_.push_back({code, item->resval.rstring ? item->resval.rstring : "", 0, true});
            continue;
        case ValueKind::Short:
            filter.conditions_.push_back({code, "", item->resval.rint, false});
            continue;
        case ValueKind::Long:
            filter.conditions_.push_back({code, "", item->resval.rlong, false});
            continue;
        default: break;
        }
        if (why != nullptr) *why = "cannot filter on group " + std::to_string(item->restype);
        return std::nullopt;
    }
    return filter;
}

bool SelectionFilter::passes(const dxf::Drawing& drawing, dxf::RecordId id) const {
    std::optional<dxf::GroupList> groups;  // read only when a condition needs more than the type
    for (const Condition& condition : conditions_) {
        if (condition.code == 0) {
            if (!wildcard_match(drawing.type(id), condition.pattern)) return false;
            continue;
        }
        if (!groups) groups = drawing.groups(id);
        // The first group with the code decides; later ones are not looked at.
        const auto found = std::find_if(groups->begin(), groups->end(),
                                        [&](const dxf::Group& g) { return g.code == condition.code; });
        if (condition.is_text) {
            const std::string value = found == groups->end() ? missing_text(condition.code) : found->value;
            if (!wildcard_match(value, condition.pattern)) return false;
        } else {
            const long value = found == groups->end() ? missing_integer(condition.code)
                                                      : static_cast<long>(dxf_number(found->value));
            if (value != condition.value) return false;
        }
    }
    return true;
}

}  // namespace qrv
