/*
 * Handles user input in the dialog tiles by checking an entry, storing its accepted text in
 * tile_buffers and, for typed fields, writing the buffer back to the tile. A refused entry leaves
 * the buffer alone, so that write-back restores the previous text. Switches that affect other
 * tiles store their value and then refresh the whole dialog. Buttons only end the dialog with a
 * status; nothing here changes lqrv_cfg.
 */
#include "dialogs/tile_callbacks.h"

#include <cstring>

#include "dialogs/settings_dialog.h"
#include "dialogs/tile_buffers.h"
#include "output/bounded_text.h"
#include "output/layers.h"
#include "settings/leading_number.h"
#include "settings/settings_record.h"
#include "settings/settings_storage.h"

namespace {

// Room for any real acdbRToS can write with the places LUPREC allows.
constexpr std::size_t kNumberTextSize = 400;

// A non-null result also proves that cpkt is not null, so callers use cpkt->dialog without a test
// of their own.
const char *entry(const ads_callback_packet *cpkt) {
    if (cpkt == nullptr || cpkt->value == nullptr || cpkt->value[0] == '\0') {
        return nullptr;
    }
    return cpkt->value;
}

// Copies text into the buffer only when all of it fits.
bool keep_whole(char *buffer, std::size_t size, const char *text) {
    // The terminator needs a place too: a two-character buffer takes "1" but refuses "10".
    if (std::strlen(text) >= size) {
        return false;
    }
    copy_text(buffer, size, text);
    return true;
}

template <std::size_t N>
void keep_value(ads_callback_packet *cpkt, char (&buffer)[N]) {
    if (const char *value = entry(cpkt)) {
        keep_whole(buffer, N, value);
    }
}

// Shows the buffer again: the accepted text, or the previous one.
void show(ads_callback_packet *cpkt, const char *key, const char *buffer) {
    ads_set_tile(cpkt->dialog, key, buffer);
}

// The rewritten text, not the typed one, must fit the buffer. With luprec at 2, "1.239" is kept as
// "1.24".
template <std::size_t N>
void real_entry(ads_callback_packet *cpkt, const char *key, char (&buffer)[N]) {
    const char *value = entry(cpkt);
    if (value == nullptr) {
        return;
    }
    if (is_number_text(value)) {
        char text[kNumberTextSize];
        acdbRToS(leading_double(value), 2, luprec, text, sizeof text);
        keep_whole(buffer, N, text);
    }
    // Reached for refused entries as well, which is what puts the old text back in the tile.
    show(cpkt, key, buffer);
}

// `accept`, when given, may refuse a number (after its own alert).
template <std::size_t N>
void integer_entry(ads_callback_packet *cpkt, const char *key, char (&buffer)[N], bool (*accept)(int32_t) = nullptr) {
    const char *value = entry(cpkt);
    if (value == nullptr) {
        return;
    }
    if (is_number_text(value)) {
        const int32_t number = leading_int(value);
        // The check runs before the buffer is written, so a refusal still has the previous number
        // to show.
        if (accept == nullptr || accept(number)) {
            // The longest result, "-2147483648", takes 12 characters with its terminator and fits
            // the 16 of the integer buffers.
            format_text(buffer, N, "%i", static_cast<int>(number));
        }
    }
    show(cpkt, key, buffer);
}

// Distances are written with these places; any other count would leave
// the labels without their distance.
bool decimals_accepted(int32_t decimals) {
    if (decimals_in_range(decimals)) {
        return true;
    }
    char text[120];
    format_text(text, sizeof text, "Decimal places of distances: a whole number from %i to %i.",
                static_cast<int>(kFewestDecimals), static_cast<int>(kMostDecimals));
    acedAlert(text);
    return false;
}

// The status becomes the result of the dialog's run, which tells the caller which button closed
// it. A button whose value is empty does not close it.
void end_dialog(ads_callback_packet *cpkt, int status) {
    if (entry(cpkt) != nullptr) {
        ads_done_dialog(cpkt->dialog, status);
    }
}

}  // namespace

// The dialog must be loaded but not yet started, and `actions` must hold at least `count` entries.
void bind_tile_actions(ads_hdlg dialog, const TileAction *actions, int count) {
    for (int i = 0; i < count; ++i) {
        ads_action_tile(dialog, actions[i].key, actions[i].callback);
    }
}

void yes_tile(ads_callback_packet *cpkt) { end_dialog(cpkt, DLGOK); }
void cancel_tile(ads_callback_packet *cpkt) { end_dialog(cpkt, DLGCANCEL); }
void pickxy_tile(ads_callback_packet *cpkt) { end_dialog(cpkt, kPickTableStatus); }

void s_unit_tile(ads_callback_packet *cpkt) { keep_value(cpkt, tile_buffers.s_unit); }
void round_tg_tile(ads_callback_packet *cpkt) { keep_value(cpkt, tile_buffers.round_tg); }
void kord_tg_tile(ads_callback_packet *cpkt) { keep_value(cpkt, tile_buffers.kord_tg); }
void s_layer_tile(ads_callback_packet *cpkt) { keep_value(cpkt, tile_buffers.s_layer); }
void select_line_tg_tile(ads_callback_packet *cpkt) { keep_value(cpkt, tile_buffers.select_line_tg); }

void t_scale_tile(ads_callback_packet *cpkt) { real_entry(cpkt, "t_scale", tile_buffers.t_scale); }
void t_txt_h_tile(ads_callback_packet *cpkt) { real_entry(cpkt, "t_txt_h", tile_buffers.t_txt_h); }
void t_txtwidth_tile(ads_callback_packet *cpkt) { real_entry(cpkt, "t_txtwidth", tile_buffers.t_txtwidth); }
void t_spacing_tile(ads_callback_packet *cpkt) { real_entry(cpkt, "t_spacing", tile_buffers.t_spacing); }
void t_auto_spc_tile(ads_callback_packet *cpkt) { real_entry(cpkt, "t_auto_spc", tile_buffers.t_auto_spc); }

void t_decimal_tile(ads_callback_packet *cpkt) {
    integer_entry(cpkt, "t_decimal", tile_buffers.t_decimal, decimals_accepted);
}
void t_linenum_tile(ads_callback_packet *cpkt) { integer_entry(cpkt, "t_linenum", tile_buffers.t_linenum); }
void t_max_tile(ads_callback_packet *cpkt) { integer_entry(cpkt, "t_max", tile_buffers.t_max); }

void t_layer_tile(ads_callback_packet *cpkt) {
    const char *value = entry(cpkt);
    if (value == nullptr) {
        return;
    }
    // Only a result of 1 accepts the name; the length is still tested afterwards, so at most 255
    // characters are kept.
    if (validate_label_layer(value) == 1) {
        keep_whole(tile_buffers.t_layer, sizeof tile_buffers.t_layer, value);
    }
    show(cpkt, "t_layer", tile_buffers.t_layer);
}

void auto_spc_tg_tile(ads_callback_packet *cpkt) {
    const char *value = entry(cpkt);
    if (value == nullptr) {
        return;
    }
    // Stored before the refresh, because init_dialog_tiles sets every tile from the buffers and
    // would otherwise flip the switch back.
    keep_whole(tile_buffers.auto_spc_tg, sizeof tile_buffers.auto_spc_tg, value);
    init_dialog_tiles(cpkt->dialog);
}

void table_tg_tile(ads_callback_packet *cpkt) {
    const char *value = entry(cpkt);
    if (value == nullptr) {
        return;
    }
    ads_set_tile(cpkt->dialog, "table_tg", value);
    keep_whole(tile_buffers.table_tg, sizeof tile_buffers.table_tg, value);
    // Set before init_dialog_tiles, which applies the modes. The mode is global, so it also
    // outlasts this callback and the dialog.
    table_tiles_mode = as_switch(leading_int(value)) == 1 ? MODE_ENABLE : MODE_DISABLE;
    init_dialog_tiles(cpkt->dialog);
}
