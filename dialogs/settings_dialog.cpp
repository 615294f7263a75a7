/*
 * Runs the label settings dialog and supplies helpers that autodist_dialog shares, such as the
 * unit list and the reading of system variables. settings_dialog fills tile_buffers, sets the mode
 * globals and then opens the dialog as often as needed; init_dialog_tiles restores the texts and
 * modes at each opening. This code changes lqrv_cfg only in apply_label_tiles, after OK, and then
 * saves the settings. A pick of the table position happens between two openings and edits only the
 * buffers.
 */
#include "dialogs/settings_dialog.h"

#include <cstring>
#include <initializer_list>

#include "dialogs/dialog_file.h"
#include "dialogs/tile_buffers.h"
#include "dialogs/tile_callbacks.h"
#include "output/bounded_text.h"
#include "settings/leading_number.h"
#include "settings/settings_record.h"
#include "settings/settings_storage.h"

// init_dialog_tiles takes only the dialog handle, so the modes reach it through these globals.
int table_tg_mode;
int s_layer_mode;
int table_tiles_mode;
// Decimal places for picked coordinates, read from LUPREC before the dialog opens; it keeps its
// last value if that read fails.
int luprec;

namespace {

// The position is the list index in s_unit: 0 is METER, 1 LINK, 2 FEET. A change here must go with
// the bound in unit_name_from_index.
const char *const kUnitNames[] = {"METER", "LINK", "FEET"};

// Longest coordinate text that the table position tiles take.
constexpr std::size_t kMaxCoordinateText = 25;

const TileAction kLabelDialogActions[] = {
    {"yes", yes_tile},
    {"cancel", cancel_tile},
    {"s_unit", s_unit_tile},
    {"p_pickxy", pickxy_tile},
    {"t_scale", t_scale_tile},
    {"t_txt_h", t_txt_h_tile},
    {"t_txtwidth", t_txtwidth_tile},
    {"t_layer", t_layer_tile},
    {"t_spacing", t_spacing_tile},
    {"t_decimal", t_decimal_tile},
    {"round_tg", round_tg_tile},
    {"auto_spc_tg", auto_spc_tg_tile},
    {"t_auto_spc", t_auto_spc_tile},
    {"s_layer", s_layer_tile},
    {"table_tg", table_tg_tile},
    {"t_linenum", t_linenum_tile},
    {"t_max", t_max_tile},
    {"kord_tg", kord_tg_tile},
    // t_x and t_y take no typed text: only a pick moves the table.
};

// The table switch is open to the pick and automatic select variants, the s_layer tile to the two
// select variants; an unknown variant leaves both modes as they were.
void set_variant_modes(int variant) {
    switch (variant) {
    case kVariantPick:
        table_tg_mode = MODE_ENABLE;
        s_layer_mode = MODE_DISABLE;
        break;
    case kVariantNone:
        table_tg_mode = MODE_DISABLE;
        s_layer_mode = MODE_DISABLE;
        break;
    case kVariantSelectAuto:
        table_tg_mode = MODE_ENABLE;
        s_layer_mode = MODE_ENABLE;
        break;
    case kVariantSelectCode:
        table_tg_mode = MODE_DISABLE;
        s_layer_mode = MODE_ENABLE;
        break;
    default:
        break;
    }
}

void apply_label_tiles() {
    const TileBuffers &tiles = tile_buffers;
    copy_text(lqrv_cfg.slayer, tiles.t_layer);
    lqrv_cfg.scale = leading_double(tiles.t_scale);
    lqrv_cfg.txt_h = leading_double(tiles.t_txt_h);
    lqrv_cfg.txtwidth = leading_double(tiles.t_txtwidth);
    lqrv_cfg.spacing = leading_double(tiles.t_spacing);
    lqrv_cfg.decimal = leading_int(tiles.t_decimal);
    lqrv_cfg.round = as_switch(leading_int(tiles.round_tg));
    lqrv_cfg.auto_spc_on = as_switch(leading_int(tiles.auto_spc_tg));
    lqrv_cfg.auto_spc = leading_double(tiles.t_auto_spc);
    lqrv_cfg.table_on = as_switch(leading_int(tiles.table_tg));
    lqrv_cfg.table_x = leading_double(tiles.t_x);
    lqrv_cfg.table_y = leading_double(tiles.t_y);
    lqrv_cfg.linenum = leading_int(tiles.t_linenum);
    lqrv_cfg.table_max = leading_int(tiles.t_max);
    lqrv_cfg.kord = as_switch(leading_int(tiles.kord_tg));
    unit_name_from_index(lqrv_cfg.sunit, sizeof lqrv_cfg.sunit, leading_int(tiles.s_unit));
}

}  // namespace

bool is_number_text(const char *text) {
    if (text == nullptr || text[0] == '\0') {
        return false;
    }
    // The loop below would pass a lone minus or point, so a single character has to be a digit.
    if (text[1] == '\0') {
        return text[0] >= '0' && text[0] <= '9';
    }
    // One leading minus is skipped: -12.5 passes, while +5 and 1e3 fail at the sign and the
    // letter.
    const char *c = text[0] == '-' ? text + 1 : text;
    for (; *c != '\0'; ++c) {
        if ((*c < '0' || *c > '9') && *c != '.') {
            return false;
        }
    }
    return true;
}

void unit_name_from_index(char *unit, std::size_t unit_size, int index) {
    // For any other index the caller's unit keeps its text.
    if (index >= 0 && index < 3) {
        copy_text(unit, unit_size, kUnitNames[index]);
    }
}

int get_int_sysvar(const char *name, int *out) {
    struct resbuf value {};
    if (acedGetVar(name, &value) != RTNORM) {
        return 0;
    }
    // The type tells which member of the union holds the number; any other type fails with out
    // untouched.
    if (value.restype == RTSHORT) {
        *out = value.resval.rint;
    } else if (value.restype == RTLONG) {
        *out = value.resval.rlong;
    } else {
        return 0;
    }
    return 1;
}

void fill_unit_list(ads_hdlg dialog) {
    ads_start_list(dialog, "s_unit", LIST_NEW, 0);
    for (const char *name : kUnitNames) {
        ads_add_list(name);
    }
    ads_end_list();
    ads_set_tile(dialog, "s_unit", tile_buffers.s_unit);
}

void init_dialog_tiles(ads_hdlg dialog) {
    TileBuffers &tiles = tile_buffers;
    ads_set_tile(dialog, "t_scale", tiles.t_scale);
    ads_set_tile(dialog, "t_txt_h", tiles.t_txt_h);
    ads_set_tile(dialog, "t_txtwidth", tiles.t_txtwidth);
    ads_set_tile(dialog, "t_layer", tiles.t_layer);
    ads_set_tile(dialog, "t_spacing", tiles.t_spacing);
    ads_set_tile(dialog, "t_decimal", tiles.t_decimal);
    ads_set_tile(dialog, "t_linenum", tiles.t_linenum);
    ads_set_tile(dialog, "round_tg", tiles.round_tg);
    ads_set_tile(dialog, "auto_spc_tg", tiles.auto_spc_tg);
    ads_set_tile(dialog, "t_auto_spc", tiles.t_auto_spc);
    ads_set_tile(dialog, "s_layer", tiles.s_layer);
    ads_set_tile(dialog, "table_tg", tiles.table_tg);
    fill_unit_list(dialog);
    ads_set_tile(dialog, "t_x", tiles.t_x);
    ads_set_tile(dialog, "t_y", tiles.t_y);
    ads_set_tile(dialog, "t_linenum", tiles.t_linenum);
    ads_set_tile(dialog, "t_max", tiles.t_max);
    ads_set_tile(dialog, "kord_tg", tiles.kord_tg);

    ads_mode_tile(dialog, "s_layer", static_cast<short>(s_layer_mode));
    ads_mode_tile(dialog, "table_tg", static_cast<short>(table_tg_mode));
    for (const char *key : {"p_pickxy", "t_x", "t_y", "t_linenum", "t_max", "kord_tg"}) {
        ads_mode_tile(dialog, key, static_cast<short>(table_tiles_mode));
    }
    // The t_auto_spc tile can be edited only while its switch is on; the switch is read from the
    // buffers because OK has not yet carried them to lqrv_cfg.
    const bool spread = as_switch(leading_int(tiles.auto_spc_tg)) == 1;
    ads_mode_tile(dialog, "t_auto_spc", spread ? MODE_ENABLE : MODE_DISABLE);
}

void pick_table_position(char *x_text, std::size_t x_size, char *y_text, std::size_t y_size) {
    ads_point picked;
    // Stays true when the pick is cancelled, so the present texts are kept if they are within the
    // length limit.
    bool written = true;
    if (acedGetPoint(nullptr, "\nPick Table Position :", picked) == RTNORM) {
        // A coordinate whose text does not fit is refused by acdbRToS,
        // which leaves the text empty: too long, like one that fits but is
        // longer than the tiles take.
        written = acdbRToS(picked[0], 2, luprec, x_text, x_size) == RTNORM &&
                  acdbRToS(picked[1], 2, luprec, y_text, y_size) == RTNORM;
    }
    // A text of 25 characters is kept and one of 26 refused; x and y are reset together, so that
    // no half of a pick remains.
    if (!written || std::strlen(x_text) > kMaxCoordinateText || std::strlen(y_text) > kMaxCoordinateText) {
        acutPrintf("\nCoordinate to long...abort!!");
        copy_text(x_text, x_size, "0.000");
        copy_text(y_text, y_size, "0.000");
    }
}

// DLGALLDONE is handed on as -1, which makes handle_reply in the pick command stop at once; a file
// that fails to load counts as a cancel.
int settings_dialog(int variant) {
    const int dcl_id = load_dialog_file("/dcl/label_qrv.dcl");
    if (dcl_id < 0) {
        return 0;
    }
    get_int_sysvar("LUPREC", &luprec);
    fill_tile_buffers();
    set_variant_modes(variant);
    table_tiles_mode = as_switch(lqrv_cfg.table_on) == 1 ? MODE_ENABLE : MODE_DISABLE;

    int status = DLGALLDONE;
    for (;;) {
        status = show_dialog_once("label_qrv_dlg", dcl_id, init_dialog_tiles, kLabelDialogActions,
                                  static_cast<int>(sizeof kLabelDialogActions / sizeof kLabelDialogActions[0]));
        if (status == DLGALLDONE || status == DLGCANCEL || status == DLGOK) {
            break;
        }
        // The dialog is closed by now, so the user can pick in the drawing; the loop then opens it
        // again with the coordinates in the buffers.
        if (status == kPickTableStatus) {
            pick_table_position(tile_buffers.t_x, sizeof tile_buffers.t_x, tile_buffers.t_y,
                                sizeof tile_buffers.t_y);
        }
    }
    if (status == DLGOK) {
        apply_label_tiles();
        save_settings(tile_buffers.t_layer);
    }
    clear_tile_buffers();
    ads_unload_dialog(dcl_id);
    return status;
}
