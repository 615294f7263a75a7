/*
 * Tells by exact, case-sensitive name which tile kinds are built in, and supplies the ready-made
 * assemblies as DCL text. The kind tests share two name tables, where a cluster also counts as a
 * primitive. The assemblies go through the same parse_dcl as other DCL text, so changing one means
 * editing the text, not code. Within that text each tile is based on a primitive or on a tile
 * defined above it: ok_button takes its width from retirement_button, which is itself a button.
 */
#include "host/dialog/dcl_standard_tiles.h"

#include <array>

#include "host/dialog/dcl_parser.h"

namespace qrv {

namespace {

// The array size must match the list: a larger one would add empty names, and an empty kind would
// then count as a cluster.
constexpr std::array<std::string_view, 11> kClusters = {
    "dialog",          "row",        "column",       "boxed_row",          "boxed_column",      "radio_row",
    "radio_column",    "boxed_radio_row", "boxed_radio_column", "concatenation", "paragraph"};

constexpr std::array<std::string_view, 13> kLeaves = {
    "tile",     "button",     "edit_box", "image",  "image_button", "list_box", "popup_list",
    "radio_button", "slider", "text",     "text_part", "toggle",    "spacer"};

// The keys and the default and cancel flags are the ones dialog code expects
// of these tiles everywhere (accept, cancel, help, info, error).
constexpr std::string_view kStandardDcl = R"dcl(
default_dcl_settings : tile { audit_level = 1; }
spacer_0 : spacer { width = 0; height = 0; horizontal_margin = none; vertical_margin = none; }
spacer_1 : spacer { width = 1; height = 1; horizontal_margin = none; vertical_margin = none; }
default_button : button { is_default = true; }
retirement_button : button { fixed_width = true; width = 8; alignment = centered; }
ok_button : retirement_button { label = "OK"; key = "accept"; is_default = true; }
cancel_button : retirement_button { label = "Cancel"; key = "cancel"; is_cancel = true; }
help_button : retirement_button { label = "&Help..."; key = "help"; }
info_button : retirement_button { label = "&Info..."; key = "info"; }
errtile : text { label = ""; key = "error"; width = 35; is_error_tile = true; }
ok_only : column {
    fixed_width = true;
    alignment = centered;
    : ok_button { is_cancel = true; }
}
ok_cancel : column {
    : row { fixed_width = true; alignment = centered; ok_button; : spacer { width = 2; } cancel_button; }
}
ok_cancel_help : column {
    : row { fixed_width = true; alignment = centered; ok_button; : spacer { width = 2; } cancel_button;
            : spacer { width = 2; } help_button; }
}
ok_cancel_help_info : column {
    : row { fixed_width = true; alignment = centered; ok_button; : spacer { width = 2; } cancel_button;
            : spacer { width = 2; } help_button; : spacer { width = 2; } info_button; }
}
ok_cancel_help_errtile : column { ok_cancel_help; errtile; }
image_block : image { is_tab_stop = false; }
icon_image : image { width = 4; height = 2; fixed_width = true; fixed_height = true; }
)dcl";

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}

}  // namespace

bool is_cluster_tile(std::string_view kind) { return contains(kClusters, kind); }

// A name missing from both tables, such as "ok_button", gives false even though standard_tiles
// defines it.
bool is_primitive_tile(std::string_view name) { return is_cluster_tile(name) || contains(kLeaves, name); }

// These four names must also stand in kClusters, or a radio cluster would not count as a cluster
// or a primitive.
bool is_radio_cluster_tile(std::string_view kind) {
    return kind == "radio_row" || kind == "radio_column" || kind == "boxed_radio_row" ||
           kind == "boxed_radio_column";
}

// The text is parsed on the first call only; later calls return the same object, which lives until
// the program ends.
const DclSource& standard_tiles() {
    static const DclSource source = parse_dcl(kStandardDcl, "<standard tiles>");
    return source;
}

}  // namespace qrv
