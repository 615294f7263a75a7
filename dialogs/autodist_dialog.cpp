/*
 * Shows the auto-distance dialog and moves its values through the shared tile_buffers: filled
 * before the dialog opens, shown from there by init_autodist_tiles, and parsed into lqrv_cfg by
 * apply_autodist_tiles on OK. Until then this code does not write lqrv_cfg, so a cancel has
 * nothing to undo here. The dialog file stays loaded from load_dialog_file to ads_unload_dialog,
 * and the buffers are cleared however the dialog ended.
 */
#include "dialogs/autodist_dialog.h"

#include "dialogs/dialog_file.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/tile_buffers.h"
#include "dialogs/tile_callbacks.h"
#include "output/bounded_text.h"
#include "settings/leading_number.h"
#include "settings/settings_record.h"
#include "settings/settings_storage.h"
#include "shell/host.h"

namespace {

const TileAction kAutodistActions[] = {
    {"yes", yes_tile},
    {"cancel", cancel_tile},
    {"t_scale", t_scale_tile},
    {"t_txt_h", t_txt_h_tile},
    {"t_txtwidth", t_txtwidth_tile},
    {"t_layer", t_layer_tile},
    {"t_spacing", t_spacing_tile},
    {"t_decimal", t_decimal_tile},
    {"s_unit", s_unit_tile},
    {"select_line_tg", select_line_tg_tile},
};

// Runs at each opening, so a dialog shown again takes its values from the buffers, not from
// lqrv_cfg.
void init_autodist_tiles(ads_hdlg dialog) {
    const TileBuffers &tiles = tile_buffers;
    ads_set_tile(dialog, "t_scale", tiles.t_scale);
    ads_set_tile(dialog, "t_txt_h", tiles.t_txt_h);
    ads_set_tile(dialog, "t_txtwidth", tiles.t_txtwidth);
    ads_set_tile(dialog, "t_layer", tiles.t_layer);
    ads_set_tile(dialog, "t_spacing", tiles.t_spacing);
    ads_set_tile(dialog, "t_decimal", tiles.t_decimal);
    ads_set_tile(dialog, "select_line_tg", tiles.select_line_tg);
    fill_unit_list(dialog);
}

void apply_autodist_tiles() {
    const TileBuffers &tiles = tile_buffers;
    lqrv_cfg.scale = leading_double(tiles.t_scale);
    lqrv_cfg.txt_h = leading_double(tiles.t_txt_h);
    lqrv_cfg.txtwidth = leading_double(tiles.t_txtwidth);
    lqrv_cfg.spacing = leading_double(tiles.t_spacing);
    copy_text(lqrv_cfg.slayer, tiles.t_layer);
    lqrv_cfg.decimal = leading_int(tiles.t_decimal);
    // An index outside the unit list leaves sunit as it was.
    unit_name_from_index(lqrv_cfg.sunit, sizeof lqrv_cfg.sunit, leading_int(tiles.s_unit));
    lqrv_cfg.select_line = as_switch(leading_int(tiles.select_line_tg));
}

}  // namespace

int autodist_dialog() {
    const int dcl_id = load_dialog_file("/dcl/autolabel.dcl");
    // Nothing has been filled or loaded yet, so this exit has nothing to release.
    if (dcl_id < 0) {
        return 0;
    }
    get_int_sysvar("LUPREC", &luprec);
    fill_tile_buffers();

    int status = DLGALLDONE;
    do {
        status = show_dialog_once("autolabel_dlg", dcl_id, init_autodist_tiles, kAutodistActions,
                                  static_cast<int>(sizeof kAutodistActions / sizeof kAutodistActions[0]));
        // A host that ends all dialogs would meet this one again and again,
        // so its ending is taken as the user's cancel.
        if (status == DLGALLDONE) {
            status = DLGCANCEL;
        }
    } while (status != DLGCANCEL && status != DLGOK);
    if (status == DLGOK) {
        apply_autodist_tiles();
        // The layer is read from the buffers, so the save has to come before they are cleared.
        save_settings(tile_buffers.t_layer);
    }
    clear_tile_buffers();
    ads_unload_dialog(dcl_id);
    return status;
}
