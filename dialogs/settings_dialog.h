// settings_dialog.h - the label settings dialog "label_qrv_dlg", and the
// pieces the auto-distance dialog shares with it.
#pragma once

#include <cstddef>

#include "shell/host.h"

// Variants of settings_dialog: which of table_tg and s_layer are enabled.
enum SettingsVariant {
    kVariantPick = 0,          // table_tg on, s_layer off
    kVariantNone = 1,          // both off
    kVariantSelectAuto = 2,    // both on
    kVariantSelectCode = 3     // table_tg off, s_layer on
};

// The status with which p_pickxy closes the dialog to let the user pick.
inline constexpr int kPickTableStatus = 2;

// Enable modes (0 enabled, 1 disabled).  They outlive a dialog: a variant
// outside 0-3 keeps those of table_tg and s_layer from the previous run.
extern int table_tg_mode;
extern int s_layer_mode;
extern int table_tiles_mode;   // p_pickxy, t_x, t_y, t_linenum, t_max, kord_tg
// LUPREC when the dialog started: the places of edited reals.
extern int luprec;

// Shows the dialog until the user confirms or cancels.  1: confirmed, the
// settings were applied to lqrv_cfg and saved in the drawing; 0: cancelled or
// not shown; -1: the host ended all dialogs.
int settings_dialog(int variant);

// Sets every tile of the open dialog from tile_buffers and applies the modes.
void init_dialog_tiles(ads_hdlg dialog);

// Fills the list s_unit with the three units and selects its buffer's entry.
void fill_unit_list(ads_hdlg dialog);

// Asks for the line table's position and writes its coordinates with LUPREC
// places; a coordinate text of more than 25 characters makes both "0.000".
void pick_table_position(char *x_text, std::size_t x_size, char *y_text, std::size_t y_size);

// The numeric test of the edit tiles: digits and points, after at most one
// leading "-"; a single character must be a digit.
bool is_number_text(const char *text);

// 0 METER, 1 LINK, 2 FEET into `unit`; any other index leaves it alone.
void unit_name_from_index(char *unit, std::size_t unit_size, int index);

// An integer system variable into *out: 1 when read, else 0 (out untouched).
int get_int_sysvar(const char *name, int *out);
