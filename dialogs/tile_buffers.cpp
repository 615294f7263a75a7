/*
 * Fills, translates and clears the one global tile_buffers that the tile callbacks later edit.
 * Values flow one way here, from lqrv_cfg into text; nothing is written back. Filling must come
 * before the tiles are set from the buffers, or they would show empty texts.
 */
#include "dialogs/tile_buffers.h"

#include "output/bounded_text.h"
#include "output/string_helpers.h"
#include "settings/settings_record.h"
#include "shell/host.h"

TileBuffers tile_buffers;

namespace {

// Reals open with three places whatever LUPREC says; edits use LUPREC.
constexpr int kInitialPlaces = 3;

// N is deduced from the array, so the limit passed on is that buffer's own size. Mode 2 is decimal
// notation.
template <std::size_t N>
void set_real(char (&buffer)[N], double value) {
    acdbRToS(value, 2, kInitialPlaces, buffer, N);
}

template <std::size_t N>
void set_integer(char (&buffer)[N], int32_t value) {
    format_text(buffer, N, "%i", static_cast<int>(value));
}

}  // namespace

const char *unit_index_text(const char *unit) {
    if (str_equal_nocase(unit, "LINK")) {
        return "1";
    }
    if (str_equal_nocase(unit, "FEET")) {
        return "2";
    }
    // An unknown unit falls back to the first list entry, METER.
    return "0";
}

void fill_tile_buffers() {
    TileBuffers &tiles = tile_buffers;
    set_real(tiles.t_scale, lqrv_cfg.scale);
    set_real(tiles.t_txt_h, lqrv_cfg.txt_h);
    set_real(tiles.t_txtwidth, lqrv_cfg.txtwidth);
    copy_text(tiles.t_layer, lqrv_cfg.slayer);
    set_real(tiles.t_spacing, lqrv_cfg.spacing);
    set_integer(tiles.t_decimal, lqrv_cfg.decimal);
    set_integer(tiles.round_tg, as_switch(lqrv_cfg.round));
    set_integer(tiles.auto_spc_tg, as_switch(lqrv_cfg.auto_spc_on));
    set_real(tiles.t_auto_spc, lqrv_cfg.auto_spc);
    set_integer(tiles.table_tg, as_switch(lqrv_cfg.table_on));
    // Not taken from lqrv_cfg, so a choice from an earlier dialog does not carry over.
    copy_text(tiles.s_layer, "*");
    set_real(tiles.t_x, lqrv_cfg.table_x);
    set_real(tiles.t_y, lqrv_cfg.table_y);
    set_integer(tiles.t_linenum, lqrv_cfg.linenum);
    set_integer(tiles.t_max, lqrv_cfg.table_max);
    set_integer(tiles.kord_tg, as_switch(lqrv_cfg.kord));
    copy_text(tiles.s_unit, unit_index_text(lqrv_cfg.sunit));
    set_integer(tiles.select_line_tg, as_switch(lqrv_cfg.select_line));
}

void clear_tile_buffers() { tile_buffers = TileBuffers{}; }
