// tile_callbacks.h - what each tile of the settings dialogs does with the
// user's entry.  Both dialogs bind these; every one ignores an empty value.
#pragma once

#include "shell/host.h"

// A tile key and the callback bound to it.
struct TileAction {
    const char *key;
    CLIENTFUNC callback;
};

// Binds each action of the table to its tile of the open dialog.
void bind_tile_actions(ads_hdlg dialog, const TileAction *actions, int count);

// Buttons: end the dialog with 1 (yes), 0 (cancel) or 2 (p_pickxy).
void yes_tile(ads_callback_packet *cpkt);
void cancel_tile(ads_callback_packet *cpkt);
void pickxy_tile(ads_callback_packet *cpkt);

// The value is kept as it comes.
void s_unit_tile(ads_callback_packet *cpkt);
void round_tg_tile(ads_callback_packet *cpkt);
void kord_tg_tile(ads_callback_packet *cpkt);
void s_layer_tile(ads_callback_packet *cpkt);
void select_line_tg_tile(ads_callback_packet *cpkt);

// Reals: a number is rewritten with LUPREC places; anything else reverts.
void t_scale_tile(ads_callback_packet *cpkt);
void t_txt_h_tile(ads_callback_packet *cpkt);
void t_txtwidth_tile(ads_callback_packet *cpkt);
void t_spacing_tile(ads_callback_packet *cpkt);
void t_auto_spc_tile(ads_callback_packet *cpkt);

// Whole numbers: a number is rewritten as an integer; anything else reverts,
// and so do decimal places that distances cannot be written with (after an alert).
void t_decimal_tile(ads_callback_packet *cpkt);
void t_linenum_tile(ads_callback_packet *cpkt);
void t_max_tile(ads_callback_packet *cpkt);

// A valid layer name is kept; a bad one, or the marker layer, reverts after
// an alert.
void t_layer_tile(ads_callback_packet *cpkt);

// Switches that enable other tiles: the dialog's tiles are set anew.
void auto_spc_tg_tile(ads_callback_packet *cpkt);
void table_tg_tile(ads_callback_packet *cpkt);
