// text.cpp - the TEXT command: start point or justification,
// the point (an object snap override may come first), the height (asked
// only when the text style has no fixed height), the rotation and the text.
// Makes one TEXT entity on the current layer in the current text style.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dxf/real_text.h"
#include "dxf/recent_answers.h"
#include "host/blanks.h"
#include "host/entity_lists.h"
#include "host/input/case.h"
#include "host/commands/command_set.h"
#include "host/session.h"
#include "host/sysvars.h"
#include "shell/host.h"

namespace qrv {
namespace {

struct Justification {
    std::string_view option;
    int horizontal;  // group 72
    int vertical;    // group 73
};

// Align (72 = 3) and Fit (72 = 5) take two points; every other option one.
constexpr int kAligned = 3;
constexpr int kFit = 5;

constexpr std::array kJustifications = {
    Justification{"L", 0, 0},  Justification{"LEFT", 0, 0},   Justification{"C", 1, 0},
    Justification{"CENTER", 1, 0}, Justification{"R", 2, 0},  Justification{"RIGHT", 2, 0},
    Justification{"A", kAligned, 0}, Justification{"ALIGN", kAligned, 0},
    Justification{"M", 4, 0},  Justification{"MIDDLE", 4, 0}, Justification{"F", kFit, 0},
    Justification{"FIT", kFit, 0}, Justification{"TL", 0, 3}, Justification{"TC", 1, 3},
    Justification{"TR", 2, 3}, Justification{"ML", 0, 2},     Justification{"MC", 1, 2},
    Justification{"MR", 2, 2}, Justification{"BL", 0, 1},     Justification{"BC", 1, 1},
    Justification{"BR", 2, 1},
};

// Object snap overrides that may precede a point.
constexpr std::array<std::string_view, 14> kSnapOverrides = {
    "NONE", "NON", "END", "ENDP", "MID", "INT", "CEN", "NEA", "PER", "QUA", "NOD", "INS", "TAN", "APP"};

// An option as typed, without the "_" that asks for the English name (nor
// the "." that asks for the built-in one); compared with same_name.
std::string_view option_name(std::string_view answer) {
    while (!answer.empty() && (answer.front() == '_' || answer.front() == '.')) answer.remove_prefix(1);
    return answer;
}

std::optional<Justification> justification_of(std::string_view answer) {
    const std::string_view name = option_name(answer);
    for (const Justification& j : kJustifications) {
        if (same_name(j.option, name)) return j;
    }
    return std::nullopt;
}

bool is_snap_override(std::string_view answer) {
    const std::string_view name = option_name(answer);
    for (std::string_view snap : kSnapOverrides) {
        if (same_name(snap, name)) return true;
    }
    return false;
}

std::optional<double> number_of(std::string_view text) {
    // A plain decimal (what the plug-in writes, four of them for every row
    // of the line table) is read without a copy; strtod reads the rest.
    if (const auto plain = dxf::plain_decimal(text)) return *plain;
    double quick = 0.0;
    if (const auto read = std::from_chars(text.data(), text.data() + text.size(), quick, std::chars_format::fixed);
        read.ec == std::errc() && read.ptr == text.data() + text.size() && std::isfinite(quick)) {
        return quick;
    }
    const std::string s(text);
    const char* begin = s.c_str();
    while (is_blank(*begin)) ++begin;
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin) return std::nullopt;
    while (is_blank(*end)) ++end;
    if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

struct Point {
    double x = 0, y = 0, z = 0;
};

std::optional<Point> point_of(std::string_view text) {
    Point p;
    double* coordinates[] = {&p.x, &p.y, &p.z};
    std::size_t count = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (count == 3) return std::nullopt;
        const auto value = number_of(text.substr(start, comma - start));
        if (!value) return std::nullopt;
        *coordinates[count++] = *value;
        start = comma + 1;
    }
    if (count < 2) return std::nullopt;
    return p;
}

std::string_view take(CommandAnswers& answers, std::string_view prompt) {
    const auto answer = answers.take();
    if (!answer) throw CommandError{"TEXT: no answer for \"" + std::string(prompt) + "\"."};
    return *answer;
}

Point take_point(CommandAnswers& answers, std::string_view prompt, std::string_view answer) {
    if (is_snap_override(answer)) answer = take(answers, prompt);
    const auto point = point_of(answer);
    if (!point) throw CommandError{"TEXT: \"" + std::string(answer) + "\" is not a point."};
    return *point;
}

double real_var(const dxf::Drawing& drawing, const char* name, double fallback) {
    resbuf value{};
    if (get_sysvar(drawing, name, &value) != RTNORM) return fallback;
    if (value.restype == RTREAL || value.restype == RTANG) return value.resval.rreal;
    if (value.restype == RTSHORT) return value.resval.rint;
    if (value.restype == RTLONG) return value.resval.rlong;
    return fallback;
}

struct Style {
    std::string name;
    double fixed_height = 0;
    double width = 1;
};

// The style's first 2, 40 and 41 groups, read without copying the record:
// the TEXT command asks at every text, and the last few read are kept per
// thread while the record stays as it was.
Style style_named(const dxf::Drawing& drawing, std::string_view name) {
    const auto id = drawing.find_table_record("STYLE", name);
    if (!id) throw CommandError{"TEXT: text style " + std::string(name) + " not found."};
    struct Kept {
        std::uint64_t mark = 0;  // no drawing gives 0
        dxf::RecordId id = 0;
        std::string name;
        Style style;
    };
    static thread_local dxf::RecentAnswers<Kept, 4> kept;
    const std::optional<std::uint64_t> mark = drawing.unchanged_mark(*id);
    if (mark) {
        const auto same = [&](const Kept& k) { return k.mark == *mark && k.id == *id && k.name == name; };
        if (const Kept* found = kept.find(same)) return found->style;
    }
    std::optional<std::string> own;
    std::optional<double> height, width;
    drawing.visit_groups(*id, [&](int code, std::string_view value) {
        if (code == 2 && !own) own = std::string(value);
        if (code == 40 && !height) height = dxf_number(value);
        if (code == 41 && !width) width = dxf_number(value);
    });
    Style style{own ? std::move(*own) : std::string(name), height.value_or(0.0), width.value_or(1.0)};
    if (mark) kept.keep({*mark, *id, std::string(name), style});
    return style;
}

// An angle typed in the drawing's units (degrees from ANGBASE, growing in
// the ANGDIR sense) as the counter-clockwise angle from +x that the entity
// keeps, in degrees in [0, 360).
double entity_angle(const dxf::Drawing& drawing, double typed_degrees) {
    const double base = real_var(drawing, "ANGBASE", 0.0) / std::numbers::pi * 180.0;
    const bool clockwise = real_var(drawing, "ANGDIR", 0.0) == 1.0;
    double angle = clockwise ? base - typed_degrees : base + typed_degrees;
    angle = std::fmod(angle, 360.0);
    if (angle < 0) angle += 360.0;
    if (angle >= 360.0) angle -= 360.0;
    return angle;
}

// A TEXT's groups, viewed where they are kept: the line table makes texts
// by the thousand, and a list that grows was a twentieth of each.  A finite
// real goes as its number, which the drawing spells on its own thread; any
// other is spelt here, for the drawing to check as it checks any text.
class TextGroups {
public:
    std::span<const dxf::GroupView> views() const { return {views_.data(), count_}; }
    void add(int code, std::string_view value) { views_[count_++] = {code, value}; }
    void add_real(int code, double value) {
        if (std::isfinite(value)) {
            views_[count_++] = {code, {}, true, true, value};
            return;
        }
        char* room = spelt_[count_].data();
        add(code, {room, spell_real(value, room)});
    }
    void add_integer(int code, long value) {
        char* room = spelt_[count_].data();
        add(code, {room, std::size_t(std::to_chars(room, room + kRealTextSize, value).ptr - room)});
    }
    void add_point(int code, const Point& p) {
        add_real(code, p.x);
        add_real(code + 10, p.y);
        add_real(code + 20, p.z);
    }

private:
    // The most a TEXT has: 0, 8, 10-30, 40, 1, 50, 41, 7, 72, 11-31 and 73.
    static constexpr std::size_t kMost = 15;
    std::array<dxf::GroupView, kMost> views_{};
    std::size_t count_ = 0;
    std::array<std::array<char, kRealTextSize>, kMost> spelt_;  // room for the view of the same index
};

}  // namespace

void run_text_command(CommandAnswers& answers) {
    dxf::Drawing& drawing = Session::get().drawing();
    Style style = style_named(drawing, sysvar_text(drawing, "TEXTSTYLE"));
    Justification justification{"L", 0, 0};

    constexpr std::string_view start_prompt = "Specify start point of text or [Justify/Style]:";
    std::string_view answer = take(answers, start_prompt);
    for (;;) {
        const std::string_view option = option_name(answer);
        if (same_name(option, "S") || same_name(option, "STYLE")) {
            style = style_named(drawing, take(answers, "Enter style name:"));
            answer = take(answers, start_prompt);
            continue;
        }
        if (same_name(option, "J") || same_name(option, "JUSTIFY")) {
            answer = take(answers, "Enter an option:");
            const auto j = justification_of(answer);
            if (!j) throw CommandError{"TEXT: unknown justification " + std::string(answer) + "."};
            justification = *j;
            answer = take(answers, "Specify point:");
        } else if (const auto j = justification_of(answer); j && !same_name(option, "L") && !same_name(option, "LEFT")) {
            justification = *j;
            answer = take(answers, "Specify point:");
        }
        break;
    }
    const Point point = take_point(answers, "Specify point:", answer);
    std::optional<Point> second;
    if (justification.horizontal == kAligned || justification.horizontal == kFit) {
        second = take_point(answers, "Specify second endpoint of text baseline:",
                            take(answers, "Specify second endpoint of text baseline:"));
    }

    double height = style.fixed_height;
    if (height <= 0 && justification.horizontal != kAligned) {
        const std::string_view typed = take(answers, "Specify height:");
        if (typed.empty()) {
            height = real_var(drawing, "TEXTSIZE", 2.5);
        } else {
            const auto value = number_of(typed);
            if (!value || *value <= 0) throw CommandError{"TEXT: \"" + std::string(typed) + "\" is not a height."};
            height = *value;
        }
    }
    if (height <= 0) height = 2.5;

    double rotation = 0;
    if (second) {
        rotation = std::atan2(second->y - point.y, second->x - point.x) / std::numbers::pi * 180.0;
        if (rotation < 0) rotation += 360.0;
    } else {
        const std::string_view typed = take(answers, "Specify rotation angle of text:");
        if (!typed.empty()) {
            const auto value = number_of(typed);
            if (!value) throw CommandError{"TEXT: \"" + std::string(typed) + "\" is not an angle."};
            rotation = entity_angle(drawing, *value);
        }
    }

    const std::string_view text = take(answers, "Enter text:");
    if (text.empty()) return;  // Enter at the text prompt makes nothing

    const std::string layer = sysvar_text(drawing, "CLAYER");
    ensure_layer(drawing, layer);

    // The groups in the order the host writes a TEXT; the alignment point
    // (11) of a justified text is the one given, and so is the first point.
    TextGroups groups;
    groups.add(0, "TEXT");
    groups.add(8, layer);
    groups.add_point(10, point);
    groups.add_real(40, height);
    groups.add(1, text);
    if (rotation != 0) groups.add_real(50, rotation);
    if (style.width != 1) groups.add_real(41, style.width);
    groups.add(7, style.name);
    if (justification.horizontal != 0) groups.add_integer(72, justification.horizontal);
    if (justification.horizontal != 0 || justification.vertical != 0) groups.add_point(11, second ? *second : point);
    if (justification.vertical != 0) groups.add_integer(73, justification.vertical);
    drawing.append_entity_view(groups.views());
}

}  // namespace qrv
