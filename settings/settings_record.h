// settings_record.h - every label setting of the module, in one record.
#pragma once

#include <cstdint>

#include "output/layer_store.h"

struct LabelSettings {
    double scale;          // scale denominator, 1 : scale
    double txt_h;          // text height, plotted millimetres
    double txtwidth;       // width factor of label texts
    char slayer[256];      // label layer, which also carries the stored settings
    double spacing;        // gap between segment and label, plotted millimetres
    double auto_spc;       // character width factor of a spread bearing
    double table_x;        // insertion point of the line table
    double table_y;
    int32_t decimal;       // decimal places of distances
    int32_t round;         // 1: seconds rounded to tens
    int32_t auto_spc_on;   // 1: bearing spread along its segment
    int32_t table_on;      // 1: short segments go to the line table
    int32_t linenum;       // number of the next line-table row
    int32_t kord;          // 1: table rows carry the end point's coordinates
    int32_t table_max;     // segments shorter than this go to the table
    char sqrvtype[10];     // label type of the running command
    char sunit[13];        // "METER", "LINK" or "FEET"
    int32_t explicit_type; // 0 for "Auto", else 1
    int32_t text_method;   // 1: text entities made directly, 0: TEXT command
    int32_t pick_loaded;   // settings loaded and confirmed by each command for
    int32_t select_loaded; //   the drawing named beside it
    int32_t autolabel_loaded;
    int32_t select_line;   // auto-distance: 1 selects a line, 0 picks points
    char sselect_dwg[512];
    char spick_dwg[512];
    char sautolabel_dwg[512];
    LayerStore settings_store;
    // The drawing whose stored settings the record holds.  The record is
    // shared by every open drawing, so a command whose own flag still holds
    // for the current drawing may find another drawing's values here.
    char ssettings_dwg[512];
};

// Places of distances: what the host's decimal number formatting writes.
// A value outside them would give labels without their distance, so it is
// refused wherever it enters (the dialogs, the settings read from a drawing).
inline constexpr int32_t kFewestDecimals = 0;
inline constexpr int32_t kMostDecimals = 16;
inline constexpr int32_t kDefaultDecimals = 3;

inline bool decimals_in_range(int32_t decimals) { return decimals >= kFewestDecimals && decimals <= kMostDecimals; }

// A switch member (round, auto_spc_on, table_on, kord, select_line) holds 0
// or 1: whatever else arrives counts as on.
inline int32_t as_switch(int32_t value) { return value != 0 ? 1 : 0; }

// The one record of the module, zero-filled at load.
extern LabelSettings lqrv_cfg;

// The default settings; bookkeeping members, slayer, sqrvtype, explicit_type
// and settings_store keep what they hold.
void set_default_settings();
