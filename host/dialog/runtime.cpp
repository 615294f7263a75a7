/*
 * Builds the flat list of keyed tiles from a DCL tree and keeps their values consistent while the
 * dialog is open. The constructor walks the tree once, then settles which radio buttons start
 * selected; after that the list keeps its size, so indices and addresses of tiles stay valid.
 * Value changes go through set_value, which hands radio selections to select_radio, while
 * run_action calls the program back without changing a value itself. DialogRuntime owns the
 * dialogs and looks them up by handle.
 */
#include "host/dialog/runtime.h"

#include <algorithm>

#include "host/dialog/dcl_standard_tiles.h"

namespace qrv {

namespace {

// An empty text gives no entries, but a line break at the end gives an empty last one: "a\n"
// becomes "a" and "".
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> items;
    if (text.empty()) return items;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        items.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return items;
        start = end + 1;
    }
}

// An explicit value attribute wins. Otherwise a popup_list starts on entry 0, while a list_box
// starts with nothing selected.
std::string initial_value(const DclTile& tile) {
    if (tile.has("value")) return tile.text("value");
    if (tile.kind == "toggle" || tile.kind == "radio_button") return "0";
    if (tile.kind == "popup_list") return "0";
    if (tile.kind == "text") return tile.text("label");  // what a text shows is its value
    return "";
}

}  // namespace

Dialog::Dialog(std::string name, std::shared_ptr<const DclTile> root, CLIENTFUNC default_callback)
    : name_(std::move(name)), root_(std::move(root)), default_callback_(default_callback) {
    // The first loop below lets the first button with value "1" win, since select_radio sets the
    // others of its group to "0" before the loop reaches them. It also overwrites the cluster's
    // value, so the second loop applies a cluster's own value only where no button claimed the
    // selection.
    collect(*root_, -1, -1, nullptr);
    // A radio button that starts selected makes its cluster's value.
    for (TileState& tile : tiles_)
        if (tile.kind == "radio_button" && tile.value == "1") select_radio(tile);
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        TileState& tile = tiles_[i];
        if (!is_radio_cluster_tile(tile.kind) || tile.value.empty()) continue;
        // The index check ignores a key that belongs to a tile outside this cluster.
        if (TileState* button = find(tile.value); button && button->radio_cluster == static_cast<int>(i))
            select_radio(*button);
    }
}

// Visits a tile before its children, so a parent's index is always lower than its child's. A tile
// without a key gets no entry, and its children are linked to the nearest keyed tile above it. The
// root gets none either, even with a key.
void Dialog::collect(const DclTile& tile, int parent, int radio_cluster, const DclTile* radio_group) {
    std::string key = tile.text("key");
    int here = parent;
    int cluster_here = radio_cluster;
    const DclTile* group_here = is_radio_cluster_tile(tile.kind) ? &tile : radio_group;
    if (!key.empty() && &tile != root_.get()) {
        TileState state;
        state.key = key;
        state.kind = tile.kind;
        state.label = tile.text("label");
        state.value = initial_value(tile);
        // Only the exact text "false" disables a tile.
        state.enabled = !(tile.has("is_enabled") && tile.text("is_enabled") == "false");
        state.items = split_lines(tile.text("list"));
        state.parent = parent;
        state.radio_cluster = tile.kind == "radio_button" ? radio_cluster : -1;
        state.radio_group = tile.kind == "radio_button" ? radio_group : nullptr;
        state.definition = &tile;
        tiles_.push_back(std::move(state));
        // Links are kept as indices because push_back may move the entries while the list grows.
        here = static_cast<int>(tiles_.size()) - 1;
        if (is_radio_cluster_tile(tile.kind)) cluster_here = here;
    } else if (is_radio_cluster_tile(tile.kind)) {
        cluster_here = -1;  // a cluster without key: its buttons only know each other
    }
    for (const DclTile& child : tile.children) collect(child, here, cluster_here, group_here);
}

std::string Dialog::title() const {
    std::string label = root_->text("label");
    return label.empty() ? name_ : label;
}

TileState* Dialog::find(std::string_view key) {
    auto it = std::find_if(tiles_.begin(), tiles_.end(), [&](const TileState& t) { return t.key == key; });
    return it == tiles_.end() ? nullptr : &*it;
}

bool Dialog::is_enabled(const TileState& tile) const {
    for (const TileState* t = &tile; t != nullptr; t = t->parent < 0 ? nullptr : &tiles_[t->parent])
        if (!t->enabled) return false;
    return true;
}

// Buttons are grouped by the address of the cluster's definition, which also works for a cluster
// without a key. Only a keyed cluster has a value to update.
void Dialog::select_radio(TileState& button) {
    for (TileState& other : tiles_)
        if (other.kind == "radio_button" && &other != &button && other.radio_group == button.radio_group)
            other.value = "0";
    button.value = "1";
    if (button.radio_cluster >= 0) tiles_[button.radio_cluster].value = button.key;
}

void Dialog::set_value(TileState& tile, const std::string& value) {
    if (tile.kind == "radio_button" && value == "1") {
        select_radio(tile);
        return;
    }
    // Setting a cluster to a button's key selects that button; other text is just stored.
    if (is_radio_cluster_tile(tile.kind)) {
        if (TileState* button = find(value); button && button->kind == "radio_button") {
            select_radio(*button);
            return;
        }
    }
    tile.value = value;
}

bool Dialog::run_action(TileState& tile, const std::string& value) {
    CLIENTFUNC callback = tile.callback != NULLCB ? tile.callback : default_callback_;
    if (callback == NULLCB) return false;
    // The callback gets its own copy: it may set this very tile meanwhile.
    std::vector<char> text(value.begin(), value.end());
    // The program gets a writable, null-terminated copy that lives only until the callback
    // returns.
    text.push_back('\0');
    ads_callback_packet packet{};
    packet.dialog = this;
    packet.tile = &tile;
    packet.value = text.data();
    packet.reason = 1;  // selected by the user
    callback(&packet);
    return true;
}

void Dialog::finish(int status) {
    // The first status wins; later calls change nothing.
    if (!status_) status_ = status;
}

Dialog* DialogRuntime::find(ads_hdlg handle) {
    // The handle is only compared, so one for a dialog that is gone gives null.
    for (const auto& dialog : dialogs)
        if (dialog.get() == handle) return dialog.get();
    return nullptr;
}

void DialogRuntime::forget(Dialog* dialog) {
    // The list edit points into the dialog, so it must be dropped before the dialog is destroyed.
    if (list && list->dialog == dialog) list.reset();
    std::erase_if(dialogs, [&](const std::unique_ptr<Dialog>& d) { return d.get() == dialog; });
}

}  // namespace qrv
