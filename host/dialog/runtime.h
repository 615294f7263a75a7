// runtime.h - dialogs while they are open: the tiles' values, enable
// modes, lists and callbacks, and the modal run that turns the user's
// answers into presses and changes.
//
// Answers while a dialog runs:
//   key=value  sets the tile to value and runs its action with that value
//   key        presses the button key
//   (empty)    presses the default button
//   ESC        presses the cancel button
// An answer for an unknown or disabled tile, or a value the tile cannot
// take (a toggle's other than 0 or 1, a list index out of range), is
// rejected through Session::reject.  When the answers run out the dialog
// ends with status -1, as when the host ends all dialogs.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/dialog/dcl_model.h"
#include "shell/host.h"

namespace qrv {

class Session;

// One keyed tile of an open dialog.
struct TileState {
    std::string key;
    std::string kind;  // the primitive: button, toggle, edit_box, popup_list, radio_row, ...
    std::string label;
    std::string value;
    bool enabled = true;                 // its own mode; see Dialog::is_enabled
    std::vector<std::string> items;      // the entries of a list
    CLIENTFUNC callback = NULLCB;
    int parent = -1;                     // index of the nearest keyed cluster around it
    int radio_cluster = -1;              // index of the radio cluster of a radio_button, when keyed
    const DclTile* radio_group = nullptr; // the radio cluster around a radio_button, keyed or not
    const DclTile* definition = nullptr; // in the dialog's tree
};

class Dialog {
public:
    Dialog(std::string name, std::shared_ptr<const DclTile> root, CLIENTFUNC default_callback);
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    const std::string& name() const { return name_; }
    // The dialog's label, or its name when it has none.
    std::string title() const;
    // Keyed tiles in the order of the file.  The vector never changes size,
    // so a TileState's address is a stable tile handle.
    std::vector<TileState>& tiles() { return tiles_; }
    const std::vector<TileState>& tiles() const { return tiles_; }
    TileState* find(std::string_view key);
    // Own mode and the modes of the clusters around it.
    bool is_enabled(const TileState& tile) const;

    // Sets a tile's value as the program does; keeps a radio cluster and
    // its buttons agreeing on which one is selected.
    void set_value(TileState& tile, const std::string& value);

    // Runs the tile's action (its own callback, else the dialog's default)
    // with the value; false when it has none.
    bool run_action(TileState& tile, const std::string& value);

    void finish(int status);
    bool finished() const { return status_.has_value(); }
    int status() const { return status_.value_or(DLGALLDONE); }
    bool running = false;

private:
    void collect(const DclTile& tile, int parent, int radio_cluster, const DclTile* radio_group);
    void select_radio(TileState& button);

    std::string name_;
    std::shared_ptr<const DclTile> root_;
    CLIENTFUNC default_callback_;
    std::vector<TileState> tiles_;
    std::optional<int> status_;
};

// The per-session state of the dialog interface.
struct DialogRuntime {
    std::map<int, std::shared_ptr<const DclFile>> files;  // by dialog file id
    int next_file_id = 1;
    std::vector<std::unique_ptr<Dialog>> dialogs;          // made and not yet run to their end

    struct ListEdit {
        Dialog* dialog = nullptr;
        TileState* tile = nullptr;
        short operation = LIST_NEW;
        std::size_t next_index = 0;  // the item LIST_CHANGE replaces next
    };
    std::optional<ListEdit> list;

    Dialog* find(ads_hdlg handle);
    void forget(Dialog* dialog);
};

// Runs the dialog modally until an action or the host ends it; returns the
// status it ended with.
int run_dialog(Session& session, Dialog& dialog);

}  // namespace qrv
