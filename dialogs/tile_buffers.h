// tile_buffers.h - the texts of the dialog tiles while a settings dialog
// runs, shared by the label settings dialog and the auto-distance dialog.
//
// A tile's text is what the user sees; it reaches lqrv_cfg only when the
// user confirms.  The buffers are wider than any sensible value needs, and a
// typed entry that would still not fit is refused like any other bad entry,
// so an entry is never cut into another number or another layer name.
#pragma once

struct TileBuffers {
    char t_scale[32];
    char t_txt_h[32];
    char t_txtwidth[32];
    char t_layer[256];       // as long as a layer name may be (slayer)
    char t_spacing[32];
    char t_decimal[16];      // any 32-bit whole number
    char round_tg[2];
    char auto_spc_tg[2];
    char t_auto_spc[32];
    char table_tg[2];
    char s_layer[100];
    char t_x[32];            // a picked coordinate; see pick_table_position
    char t_y[32];
    char t_linenum[16];
    char t_max[16];
    char kord_tg[2];
    char s_unit[3];          // list index of the unit
    char select_line_tg[2];
};

extern TileBuffers tile_buffers;

// Fills every buffer with the text of its lqrv_cfg member: reals with three
// places, whole numbers and switches as integers, the unit as its list index,
// s_layer with "*".
void fill_tile_buffers();

// Empties every buffer once a dialog has ended.
void clear_tile_buffers();

// The list index text of a unit name: "1" for LINK, "2" for FEET (ignoring
// case), "0" for anything else.
const char *unit_index_text(const char *unit);
