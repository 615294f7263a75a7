/*
 * Lays out the current state of a dialog as text, in two passes over its tiles: the first finds
 * the column widths, the second writes the lines. It only reads the dialog, so each call shows the
 * values as they are at that moment. The text starts with a line break and ends without one.
 */
#include "host/dialog/form.h"

#include <algorithm>

#include "host/dialog/runtime.h"

namespace qrv {

namespace {

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// A list shows its value and then its numbered entries: value "1" with entries Red and Blue gives
// "[1] of 0=Red 1=Blue".
std::string shown_value(const TileState& tile) {
    if (tile.kind == "button" || tile.kind == "image_button") return "";
    if (tile.kind != "list_box" && tile.kind != "popup_list") return "[" + tile.value + "]";
    std::string text = "[" + tile.value + "] of";
    for (std::size_t i = 0; i < tile.items.size(); ++i) text += " " + std::to_string(i) + "=" + tile.items[i];
    return text;
}

}  // namespace

std::string render_form(const Dialog& dialog) {
    // The starting widths are minimums, so short keys, kinds and labels still line up.
    std::size_t key_width = 4, kind_width = 6, label_width = 5;
    for (const TileState& tile : dialog.tiles()) {
        key_width = std::max(key_width, tile.key.size());
        kind_width = std::max(kind_width, tile.kind.size());
        label_width = std::max(label_width, tile.label.size());
    }
    std::string form = "\n=== " + dialog.title() + " (" + dialog.name() + ") ===";
    for (const TileState& tile : dialog.tiles()) {
        form += "\n  " + padded(tile.key, key_width) + "  " + padded(tile.kind, kind_width) + "  " +
                padded(tile.label, label_width) + "  " + shown_value(tile);
        if (!dialog.is_enabled(tile)) form += "  (disabled)";
    }
    form += "\nAnswer key=value to set a tile, key to press a button, Enter for the default button, ESC to cancel.";
    return form;
}

}  // namespace qrv
