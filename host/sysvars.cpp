// sysvars.cpp - acedGetVar and acedSetVar over the drawing's header.
#include "host/sysvars.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <optional>

#include "dxf/recent_answers.h"
#include "host/entity_lists.h"
#include "host/entity_rules.h"
#include "host/session.h"

namespace qrv {

namespace {

// Variables the module relies on, with the value the host assumes when a
// drawing's header does not hold them (R12 files may have no header).
struct KnownVariable {
    const char* name;
    int code;
    const char* fallback;
    int low;  // range of an integer variable; low > high: any value
    int high;
};

constexpr KnownVariable kKnown[] = {
    {"CLAYER", 8, "0", 1, 0},       {"TEXTSTYLE", 7, "Standard", 1, 0}, {"LUPREC", 70, "4", 0, 8},
    {"ANGBASE", 50, "0.0", 1, 0},   {"ANGDIR", 70, "0", 0, 1},          {"AUNITS", 70, "0", 0, 4},
    {"LUNITS", 70, "2", 1, 5},      {"AUPREC", 70, "0", 0, 8},          {"TEXTSIZE", 40, "2.5", 1, 0},
};

// The host never sets a locale: names fold in ASCII.  Done without the
// library call, as a variable is read or set for every text made.
std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

std::string variable_name(std::string_view name) {
    if (!name.empty() && name.front() == '$') name.remove_prefix(1);
    return upper(name);
}

const KnownVariable* known(const std::string& name) {
    for (const auto& variable : kKnown) {
        if (name == variable.name) return &variable;
    }
    return nullptr;
}

// The variable's groups in the header, or the default of a known one.
std::optional<dxf::GroupList> variable_groups(const dxf::Drawing& drawing, const std::string& name) {
    if (auto groups = drawing.header_var("$" + name); groups && !groups->empty()) {
        // A current style that the drawing does not have is no style to
        // write with: the host takes Standard, which every drawing has.
        if (name != "TEXTSTYLE" || drawing.find_table_record("STYLE", groups->front().value)) return groups;
    }
    if (const KnownVariable* variable = known(name)) return dxf::GroupList{{variable->code, variable->fallback}};
    return std::nullopt;
}

// The first of the variable's groups, as variable_groups gives them, for
// the one-group variables read at every text made (CLAYER, TEXTSTYLE, the
// text size and angles): without making a list of them.
std::optional<dxf::Group> variable_first(const dxf::Drawing& drawing, const std::string& name) {
    if (auto first = drawing.header_first("$" + name)) {
        if (name != "TEXTSTYLE" || drawing.find_table_record("STYLE", first->value)) return first;
    }
    if (const KnownVariable* variable = known(name)) return dxf::Group{variable->code, variable->fallback};
    return std::nullopt;
}

bool is_read_only(std::string_view name) { return name == "DWGPREFIX" || name == "DWGNAME"; }

char* malloc_copy(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

int give_text(const std::string& text, resbuf* out) {
    char* copy = malloc_copy(text);
    if (copy == nullptr) return RTERROR;
    out->restype = RTSTR;
    out->resval.rstring = copy;
    return RTNORM;
}

std::string path_variable(const dxf::Drawing& drawing, const std::string& name) {
    const std::filesystem::path path = std::filesystem::absolute(drawing.path());
    if (name == "DWGNAME") return path.filename().string();
    std::string folder = path.parent_path().string();
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    if (folder.empty() || folder.back() != separator) folder += separator;
    return folder;
}

int refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return RTERROR;
}

std::optional<long> integer_value(const resbuf* value) {
    if (value->restype == RTSHORT) return value->resval.rint;
    if (value->restype == RTLONG) return value->resval.rlong;
    return std::nullopt;
}

std::optional<double> real_value(const resbuf* value) {
    if (value->restype == RTREAL || value->restype == RTANG) return value->resval.rreal;
    if (auto integer = integer_value(value)) return static_cast<double>(*integer);
    return std::nullopt;
}

std::optional<double> parse_number(std::string_view text) {
    const std::string value(text);
    if (value.empty()) return std::nullopt;
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    if (end != value.c_str() + value.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

int read_sysvar(const dxf::Drawing& drawing, const std::string& key, resbuf* out) {
    if (is_read_only(key)) return give_text(path_variable(drawing, key), out);
    // A variable of one group (CLAYER and TEXTSTYLE, asked for at every text
    // made; the text size and the angles, read by the TEXT command for every
    // text it makes) needs no list: all but points.
    ResbufList list;
    std::size_t group_count = 1;
    if (const auto first = variable_first(drawing, key); first && value_kind(first->code) != ValueKind::Point) {
        if (value_kind(first->code) == ValueKind::Text) return give_text(first->value, out);
        list = group_item(first->code, first->value);
    } else {
        const auto groups = variable_groups(drawing, key);
        if (!groups) return RTERROR;
        group_count = groups->size();
        list = groups_to_list(*groups, {});
    }
    if (!list) return RTERROR;
    const resbuf* item = list.get();
    switch (value_kind(item->restype)) {
    case ValueKind::Text:
        return give_text(item->resval.rstring, out);
    case ValueKind::Short:
        out->restype = RTSHORT;
        out->resval.rint = item->resval.rint;
        return RTNORM;
    case ValueKind::Long:
        out->restype = RTLONG;
        out->resval.rlong = item->resval.rlong;
        return RTNORM;
    case ValueKind::Real:
    case ValueKind::Angle:
        out->restype = RTREAL;
        out->resval.rreal = item->resval.rreal;
        return RTNORM;
    case ValueKind::Point:
        out->restype = group_count >= 3 ? RT3DPOINT : RTPOINT;
        for (int axis = 0; axis < 3; ++axis) out->resval.rpoint[axis] = item->resval.rpoint[axis];
        return RTNORM;
    default:
        return RTERROR;
    }
}

// What get_sysvar answered for one of the known variables, kept per thread
// under the drawing's mark of its variables and tables (set_sysvar moves
// what it leaves as it was on to the new mark): the current layer and style
// are asked for at every text made.
struct KeptValue {
    std::uint64_t mark = 0;  // no drawing gives 0
    std::string name;        // as asked
    std::string key;         // as variable_name gives it
    int code = 0;            // of the variable's group
    resbuf value{};          // a text's is in `text`
    std::string text;
};

dxf::RecentAnswers<KeptValue, 12>& kept_values() {
    static thread_local dxf::RecentAnswers<KeptValue, 12> kept;
    return kept;
}

// After the variable `key` was set, and nothing else, between the marks
// before and after: what is kept of the others holds still, and a text
// variable reads as the text it was given (the TEXT command sets CLAYER
// twice for every text it makes).
void kept_after_set(std::optional<std::uint64_t> before, std::optional<std::uint64_t> after, const std::string& key,
                    const std::string* text) {
    if (!before || !after) return;
    kept_values().for_each([&](KeptValue& kept) {
        // Marks only move on: one kept under an older mark is never found again.
        if (kept.mark != *before) return;
        kept.mark = *after;
        if (kept.key != key) return;
        if (text && kept.value.restype == RTSTR) kept.text = *text;
        else kept.mark = 0;
    });
}

// What get_sysvar answers for one of the known variables, kept or read now
// and kept; null for any other variable, or when the drawing gives no mark.
const KeptValue* known_value(const dxf::Drawing& drawing, std::string_view name) {
    const std::optional<std::uint64_t> mark = drawing.variables_mark();
    if (!mark) return nullptr;
    const auto same = [&](const KeptValue& k) { return k.mark == *mark && k.name == name; };
    if (const KeptValue* kept = kept_values().find(same)) return kept;
    const std::string key = variable_name(name);
    resbuf value{};
    if (!known(key) || read_sysvar(drawing, key, &value) != RTNORM) return nullptr;
    KeptValue kept{*mark, std::string(name), key, variable_first(drawing, key)->code, {}, {}};
    kept.value.restype = value.restype;
    kept.value.resval = value.resval;
    if (value.restype == RTSTR) {
        kept.text = value.resval.rstring;
        std::free(value.resval.rstring);
        kept.value.resval.rstring = nullptr;
    }
    kept_values().keep(std::move(kept));
    return kept_values().find(same);
}

// The code of the variable's group, as kept or as the header has it.
std::optional<int> variable_code(const dxf::Drawing& drawing, const std::string& key) {
    if (const std::optional<std::uint64_t> mark = drawing.variables_mark()) {
        const auto same = [&](const KeptValue& k) { return k.mark == *mark && k.key == key; };
        if (const KeptValue* kept = kept_values().find(same)) return kept->code;
    }
    const auto first = variable_first(drawing, key);
    return first ? std::optional<int>(first->code) : std::nullopt;
}

int give_value(const resbuf& value, const std::string& text, resbuf* out) {
    if (value.restype == RTSTR) return give_text(text, out);
    out->restype = value.restype;
    out->resval = value.resval;
    return RTNORM;
}

// Sets a text variable; a current layer or text style as its record spells
// it.  CLAYER is set twice for every text the TEXT command makes.
int set_text_variable(dxf::Drawing& drawing, const std::string& key, int code, const resbuf* value, std::string* why) {
    if (value->restype != RTSTR || value->resval.rstring == nullptr) return refuse(why, key + " needs a text");
    const std::string_view given = value->resval.rstring;
    const bool layer = key == "CLAYER";
    std::string text;
    if (layer || key == "TEXTSTYLE") {
        auto spelled = record_spelling(drawing, layer ? "LAYER" : "STYLE", given);
        if (!spelled) return refuse(why, (layer ? "no layer " : "no text style ") + std::string(given));
        text = std::move(*spelled);
    } else {
        text = given;
    }
    const std::optional<std::uint64_t> before = drawing.variables_mark();
    dxf::GroupList groups;
    groups.push_back({code, text});
    drawing.set_header_var("$" + key, std::move(groups));
    kept_after_set(before, drawing.variables_mark(), key, &text);
    return RTNORM;
}

}  // namespace

int get_sysvar(const dxf::Drawing& drawing, std::string_view name, resbuf* out) {
    if (out == nullptr) return RTERROR;
    if (const KeptValue* kept = known_value(drawing, name)) return give_value(kept->value, kept->text, out);
    return read_sysvar(drawing, variable_name(name), out);
}

int set_sysvar(dxf::Drawing& drawing, std::string_view name, const resbuf* value, std::string* why) {
    const std::string key = variable_name(name);
    if (value == nullptr) return refuse(why, "no value");
    if (is_read_only(key)) return refuse(why, key + " is read-only");
    // Only a point needs the variable's groups; the rest, its group code.
    const std::optional<int> old_code = variable_code(drawing, key);
    if (!old_code) return refuse(why, "unknown variable " + key);
    const int code = *old_code;

    if (value_kind(code) == ValueKind::Text) return set_text_variable(drawing, key, code, value, why);
    dxf::GroupList groups;
    switch (value_kind(code)) {
    case ValueKind::Short:
    case ValueKind::Long: {
        const auto integer = integer_value(value);
        if (!integer) return refuse(why, key + " needs an integer");
        const KnownVariable* variable = known(key);
        if (variable && variable->low <= variable->high && (*integer < variable->low || *integer > variable->high)) {
            return refuse(why, key + " must be from " + std::to_string(variable->low) + " to " +
                                   std::to_string(variable->high));
        }
        groups.push_back({code, std::to_string(*integer)});
        break;
    }
    case ValueKind::Real:
    case ValueKind::Angle: {
        const auto real = real_value(value);
        if (!real) return refuse(why, key + " needs a number");
        const double stored = value_kind(code) == ValueKind::Angle ? *real * 180.0 / std::numbers::pi : *real;
        groups.push_back({code, dxf_real_text(stored)});
        break;
    }
    case ValueKind::Point: {
        if (value->restype != RTPOINT && value->restype != RT3DPOINT) return refuse(why, key + " needs a point");
        const auto old_groups = variable_groups(drawing, key);
        for (std::size_t axis = 0; axis < old_groups->size() && axis < 3; ++axis) {
            groups.push_back({code + 10 * static_cast<int>(axis), dxf_real_text(value->resval.rpoint[axis])});
        }
        break;
    }
    default:
        return refuse(why, key + " cannot be set");
    }
    const std::optional<std::uint64_t> before = drawing.variables_mark();
    drawing.set_header_var("$" + key, std::move(groups));
    kept_after_set(before, drawing.variables_mark(), key, nullptr);
    return RTNORM;
}

int set_sysvar_text(dxf::Drawing& drawing, std::string_view name, std::string_view text, std::string* why) {
    const std::string key = variable_name(name);
    if (is_read_only(key)) return refuse(why, key + " is read-only");
    const auto old_groups = variable_groups(drawing, key);
    if (!old_groups) return refuse(why, "unknown variable " + key);
    const int code = old_groups->front().code;

    resbuf value{};
    std::string copy(text);
    switch (value_kind(code)) {
    case ValueKind::Text:
        value.restype = RTSTR;
        value.resval.rstring = copy.data();
        break;
    case ValueKind::Short:
    case ValueKind::Long: {
        const auto number = parse_number(text);
        if (!number || *number != std::floor(*number) || std::fabs(*number) > 2147483647.0) {
            return refuse(why, key + " needs an integer, not \"" + copy + "\"");
        }
        value.restype = RTLONG;
        value.resval.rlong = static_cast<int32_t>(*number);
        break;
    }
    case ValueKind::Real:
    case ValueKind::Angle: {
        const auto number = parse_number(text);
        if (!number) return refuse(why, key + " needs a number, not \"" + copy + "\"");
        value.restype = RTREAL;
        value.resval.rreal = value_kind(code) == ValueKind::Angle ? *number * std::numbers::pi / 180.0 : *number;
        break;
    }
    case ValueKind::Point: {
        value.restype = RT3DPOINT;
        std::size_t axis = 0;
        std::string_view rest = text;
        while (axis < 3) {
            const auto comma = rest.find(',');
            const auto number = parse_number(rest.substr(0, comma));
            if (!number) return refuse(why, key + " needs a point x,y[,z], not \"" + copy + "\"");
            value.resval.rpoint[axis++] = *number;
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        if (axis < 2) return refuse(why, key + " needs a point x,y[,z], not \"" + copy + "\"");
        break;
    }
    default:
        return refuse(why, key + " cannot be set");
    }
    return set_sysvar(drawing, key, &value, why);
}

std::string sysvar_text(const dxf::Drawing& drawing, std::string_view name) {
    if (const KeptValue* kept = known_value(drawing, name); kept && kept->value.restype == RTSTR) return kept->text;
    auto first = variable_first(drawing, variable_name(name));
    return first ? std::move(first->value) : std::string();
}

}  // namespace qrv

extern "C" {

LQRV_HOST_API int acedGetVar(const char* name, struct resbuf* result) {
    qrv::Session* session = qrv::Session::newest();
    if (session == nullptr || name == nullptr || !session->has_drawing()) return RTERROR;
    try {
        return qrv::get_sysvar(session->drawing(), name, result);
    } catch (const std::exception&) {
        return RTERROR;
    }
}

LQRV_HOST_API int acedSetVar(const char* name, const struct resbuf* value) {
    qrv::Session* session = qrv::Session::newest();
    if (session == nullptr || name == nullptr || !session->has_drawing()) return RTERROR;
    try {
        return qrv::set_sysvar(session->drawing(), name, value);
    } catch (const std::exception&) {
        return RTERROR;
    }
}

}  // extern "C"
