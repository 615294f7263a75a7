// host_command_layer.cpp - the LAYER command: options, each with a name or
// a comma-separated list of names, until an empty answer ends the command.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/blanks.h"
#include "host/commands/command_set.h"
#include "host/session.h"
#include "host/sysvars.h"

namespace qrv {
namespace {

// Bits of a layer's group 70. They are set and cleared singly, so a layer can be frozen and locked
// at once (1 | 4 = 5).
constexpr int kFrozen = 1;
constexpr int kLocked = 4;
constexpr int kDefaultColour = 7;

// Characters the host refuses in a layer name.
constexpr std::string_view kForbidden = "<>/\\\":;?*|=`,";

std::string upper(std::string_view text) {
    std::string result(text);
    // The cast to unsigned char matters: toupper is undefined for a negative value, which a
    // non-ASCII byte gives where char is signed.
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

std::string trimmed(std::string_view text) { return std::string(trim_blanks(text)); }

// Blank pieces are dropped, so "A, ,B" gives A and B, and an empty answer gives an empty list.
std::vector<std::string> name_list(std::string_view answer) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // Start may equal the size after a trailing comma, where substr still gives an empty piece.
    // The last piece sets start to size + 1, which ends the loop.
    while (start <= answer.size()) {
        const std::size_t comma = std::min(answer.find(',', start), answer.size());
        std::string name = trimmed(answer.substr(start, comma - start));
        if (!name.empty()) names.push_back(std::move(name));
        start = comma + 1;
    }
    return names;
}

// The limit of 255 counts bytes, not characters. Names from name_list are already split at commas,
// so that character cannot reach this test from there.
bool valid_layer_name(std::string_view name) {
    return !name.empty() && name.size() <= 255 && name.find_first_of(kForbidden) == std::string_view::npos;
}

// atoi skips leading blanks and gives 0 for text that holds no number, so such a group reads as 0
// and raises no error.
int int_value(const std::string& text) { return std::atoi(text.c_str()); }

// Rewrites the value of the first group with the code, adding the group
// after the name (2) when the record has none.
void set_group(dxf::GroupList& groups, int code, std::string value) {
    for (dxf::Group& group : groups) {
        if (group.code == code) {
            group.value = std::move(value);
            return;
        }
    }
    auto name = std::find_if(groups.begin(), groups.end(), [](const dxf::Group& g) { return g.code == 2; });
    // A record without a name group gets the new group at its end, since name + 1 would step past
    // the end iterator.
    groups.insert(name == groups.end() ? groups.end() : name + 1, dxf::Group{code, std::move(value)});
}

std::string group_value(const dxf::GroupList& groups, int code, std::string fallback) {
    for (const dxf::Group& group : groups) {
        if (group.code == code) return group.value;
    }
    return fallback;
}

using LayerChange = std::function<void(dxf::GroupList&)>;

// A name that is not found is reported and skipped, and the rest of the list is still handled.
void change_layers(dxf::Drawing& drawing, const std::vector<std::string>& names, const LayerChange& change) {
    for (const std::string& name : names) {
        const auto id = drawing.find_table_record("LAYER", name);
        if (!id) {
            Session::get().print("\nNo matching layer(s) found for " + name + ".");
            continue;
        }
        // The change works on a copy of the whole record, which then replaces the old one, so
        // groups the change leaves alone are carried over.
        dxf::GroupList groups = drawing.groups(*id);
        change(groups);
        drawing.replace_groups(*id, std::move(groups));
    }
}

// Only the given bit changes: thawing a layer with flags 5 gives 5 & ~1 = 4, still locked. A
// record without group 70 counts as 0.
LayerChange flag_change(int bit, bool set) {
    return [bit, set](dxf::GroupList& groups) {
        const int flags = int_value(group_value(groups, 70, "0"));
        set_group(groups, 70, std::to_string(set ? (flags | bit) : (flags & ~bit)));
    };
}

// The sign of the colour in group 62 holds the on/off state: colour 3 becomes -3 when off. Taking
// the absolute value first makes a repeated OFF leave -3 as it is.
LayerChange on_change(bool on) {
    return [on](dxf::GroupList& groups) {
        const int colour = std::abs(int_value(group_value(groups, 62, std::to_string(kDefaultColour))));
        set_group(groups, 62, std::to_string(on ? colour : -colour));
    };
}

void new_layers(dxf::Drawing& drawing, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (!valid_layer_name(name)) {
            Session::get().print("\nInvalid layer name: " + name);
            continue;
        }
        ensure_layer(drawing, name);
    }
}

void set_current(dxf::Drawing& drawing, const std::string& name) {
    std::string why;
    if (set_sysvar_text(drawing, "CLAYER", name, &why) != RTNORM) throw CommandError{"LAYER: " + why};
}

}  // namespace

void ensure_layer(dxf::Drawing& drawing, std::string_view name) {
    if (drawing.find_table_record("LAYER", name)) return;
    drawing.append_table_record("LAYER", {dxf::Group{0, "LAYER"}, dxf::Group{2, std::string(name)}, dxf::Group{70, "0"},
                                          dxf::Group{62, std::to_string(kDefaultColour)}, dxf::Group{6, "Continuous"}});
}

void run_layer_command(CommandAnswers& answers) {
    dxf::Drawing& drawing = Session::get().drawing();
    for (;;) {
        const auto answer = answers.take();
        if (!answer || trimmed(*answer).empty()) return;  // Enter ends the command
        const std::string option = upper(trimmed(*answer));
        // The names are taken before the option is checked, so each option uses up exactly two
        // answers. An empty names answer does not end the command; the option then has nothing to
        // work on.
        const auto names_answer = answers.take();
        if (!names_answer) throw CommandError{"LAYER: no layer name given for " + std::string(*answer) + "."};
        const std::vector<std::string> names = name_list(*names_answer);
        if (option == "N" || option == "NEW") {
            new_layers(drawing, names);
        } else if (option == "M" || option == "MAKE") {
            new_layers(drawing, names);
            // With "A,B" both layers are created, but only A, the first name, becomes current.
            if (!names.empty()) set_current(drawing, names.front());
        } else if (option == "S" || option == "SET") {
            if (!names.empty()) set_current(drawing, names.front());
        } else if (option == "T" || option == "THAW") {
            change_layers(drawing, names, flag_change(kFrozen, false));
        } else if (option == "F" || option == "FREEZE") {
            change_layers(drawing, names, flag_change(kFrozen, true));
        } else if (option == "U" || option == "UNLOCK") {
            change_layers(drawing, names, flag_change(kLocked, false));
        } else if (option == "LO" || option == "LOCK") {
            change_layers(drawing, names, flag_change(kLocked, true));
        } else if (option == "ON") {
            change_layers(drawing, names, on_change(true));
        } else if (option == "OFF") {
            change_layers(drawing, names, on_change(false));
        } else {
            throw CommandError{"LAYER: unknown option " + std::string(*answer) + "."};
        }
    }
}

}  // namespace qrv
