/*
 * Turns text typed at a prompt into a point or a reply string, and splits the keyword list that
 * decides which replies count. A point answer goes to the coordinate or the polar reader according
 * to the '@' and '<' in it; both read their numbers through parse_decimal, so one malformed number
 * refuses the whole answer. Keywords are split first by parse_init_get and matched later by
 * reply_for. The last point, the angle convention and the options come in as arguments; only
 * current_angle_convention looks at the session.
 */
#include "host/input_answers.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "host/input_case.h"
#include "host/sysvars.h"

namespace qrv {
namespace {

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A decimal number as the command line takes one: an optional sign, digits
// with an optional fraction (or a fraction alone), an optional exponent.
// strtod alone would also take "inf", "nan" and hexadecimal forms.
std::optional<double> parse_decimal(std::string_view text) {
    text = trim_blanks(text);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i])) ++i, ++digits;
    }
    // Refuses a lone sign or point, and the empty field in the middle of "1,,2".
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponent_digits = 0;
        while (i < text.size() && is_digit(text[i])) ++i, ++exponent_digits;
        // "1e" and "1e+" are refused whole; strtod alone would read the 1 and stop.
        if (exponent_digits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    // The copy gives strtod the terminating null that a view need not have. A well-formed number
    // can still overflow, as 1e999 does, and the finite test refuses it.
    const double value = std::strtod(std::string(text).c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// Empty parts are kept, so there is at least one part and "1,2," gives three, the last of which
// parse_decimal then refuses. The parts are views into text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::optional<Point3> parse_coordinates(std::string_view text) {
    const auto parts = split(text, ',');
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    // With two parts z stays 0: the plane for an absolute point, no change of height for an "@"
    // offset.
    Point3 p{0, 0, 0};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto value = parse_decimal(parts[i]);
        if (!value) return std::nullopt;
        p[i] = *value;
    }
    return p;
}

// Example: "4<90" from (10,5,2) with base 0 gives about (10,9,2), or (10,1,2) when clockwise. The
// height is taken from the start point.
std::optional<Point3> parse_polar(std::string_view text, const Point3& from, const AngleConvention& angles) {
    const auto parts = split(text, '<');
    if (parts.size() != 2) return std::nullopt;
    const auto distance = parse_decimal(parts[0]);
    const auto degrees = parse_decimal(parts[1]);
    if (!distance || !degrees) return std::nullopt;
    const double turn = *degrees * std::numbers::pi / 180;
    // Only the typed angle changes sign when clockwise; the base is counter-clockwise in either
    // case.
    const double angle = angles.base + (angles.clockwise ? -turn : turn);
    return Point3{from[0] + *distance * std::cos(angle), from[1] + *distance * std::sin(angle), from[2]};
}

// System variables come as reals or as integers, and both are read here. Another type counts as 0,
// which for ANGBASE and ANGDIR equals the default convention.
double real_value(const resbuf& value) {
    switch (value.restype) {
    case RTREAL:
    case RTANG:
    case RTORINT: return value.resval.rreal;
    case RTSHORT: return value.resval.rint;
    case RTLONG: return value.resval.rlong;
    default: return 0;
    }
}

// What must be typed of a keyword: its capital letters when they
// are not all at its start ("eXit" -> "X"), else the leading capitals
// ("Exit" -> "E"); a keyword without capitals must be typed whole.
std::string abbreviation(std::string_view keyword) {
    std::string capitals;
    for (char c : keyword)
        if (std::isupper(static_cast<unsigned char>(c))) capitals += c;
    return capitals;
}

bool names_keyword(std::string_view keyword, std::string_view typed) {
    if (typed.empty()) return false;
    if (same_name(keyword, typed)) return true;
    const std::string capitals = abbreviation(keyword);
    if (capitals.empty()) return false;
    // "LType" has the capitals "LT" at its start, so "LT" and "LTy" name it but "L" is too short.
    // "eXit" has "X", which differs from its first letter, so "X" or the whole word is needed and
    // "eX" is refused.
    const bool leading = keyword.substr(0, capitals.size()) == capitals;
    if (!leading) return same_name(capitals, typed);
    // Any start of the keyword at least as long as its leading capitals.
    return typed.size() >= capitals.size() && typed.size() <= keyword.size() &&
           same_name(keyword.substr(0, typed.size()), typed);
}

}  // namespace

// Each value keeps its default (base 0, counter-clockwise) when there is no session, no drawing or
// the variable can't be read; one failed read doesn't affect the other.
AngleConvention current_angle_convention() {
    AngleConvention angles;
    Session* session = Session::newest();
    if (session == nullptr || !session->has_drawing()) return angles;
    resbuf value{};
    if (get_sysvar(session->drawing(), "ANGBASE", &value) == RTNORM) angles.base = real_value(value);
    resbuf direction{};
    if (get_sysvar(session->drawing(), "ANGDIR", &direction) == RTNORM) angles.clockwise = real_value(direction) == 1;
    return angles;
}

std::optional<Point3> parse_point_answer(std::string_view text, const Point3& last, const AngleConvention& angles) {
    text = trim_blanks(text);
    if (text.empty()) return std::nullopt;
    if (text.front() == '@') {
        const std::string_view rest = trim_blanks(text.substr(1));
        if (rest.empty()) return last;
        // A '<' decides for polar before commas are looked at, so "@1,2<30" is refused because
        // "1,2" is no single number.
        if (rest.find('<') != std::string_view::npos) return parse_polar(rest, last, angles);
        const auto offset = parse_coordinates(rest);
        if (!offset) return std::nullopt;
        return Point3{last[0] + (*offset)[0], last[1] + (*offset)[1], last[2] + (*offset)[2]};
    }
    if (text.find('<') != std::string_view::npos) return parse_polar(text, Point3{0, 0, 0}, angles);
    return parse_coordinates(text);
}

// The first matching keyword in set-up order wins, so order matters when two share an
// abbreviation. Blank text names no keyword, but with RSG_OTHER it gives an empty reply, not
// nullopt.
std::optional<std::string> reply_for(const InitGet& options, std::string_view text) {
    text = trim_blanks(text);
    for (const std::string& keyword : options.keywords)
        if (names_keyword(keyword, text)) return keyword;
    if ((options.control & RSG_OTHER) != 0) return std::string(text);
    return std::nullopt;
}

InitGet parse_init_get(int control, const char* keywords) {
    InitGet options;
    options.control = control;
    if (keywords == nullptr) return options;
    const std::string_view list(keywords);
    std::size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && is_blank(list[i])) ++i;
        const std::size_t start = i;
        while (i < list.size() && !is_blank(list[i])) ++i;
        // Blanks at the end of the list bring i to the end with no word begun; without this test
        // "Yes No " would add an empty keyword.
        if (i > start) options.keywords.emplace_back(list.substr(start, i - start));
    }
    return options;
}

}  // namespace qrv
