/*
 * Builds the path of a dialog file from install_folder and carries one dialog from opening to
 * closing; the caller keeps the file id and unloads it.
 */
#include "dialogs/dialog_file.h"

#include "output/bounded_text.h"
#include "settings/install_folder.h"
#include "shell/host.h"

int load_dialog_file(const char *relative_path) {
    if (find_install_folder() == 0) {
        return -1;
    }
    // The folder is used as it was read: no separator added or removed.
    char path[kRegistryTextSize + 64];
    // A folder C:\App and /dcl/autolabel.dcl give C:\App/dcl/autolabel.dcl.
    format_text(path, sizeof path, "%s%s", install_folder, relative_path);
    int dcl_id = -1;
    if (ads_load_dialog(path, &dcl_id) != RTNORM || dcl_id < 0) {
        acutPrintf("\n Error Loading %s ", path);
        return -1;
    }
    return dcl_id;
}

int show_dialog_once(const char *name, int dcl_id, void (*init_tiles)(ads_hdlg), const TileAction *actions,
                     int action_count) {
    ads_hdlg dialog = nullptr;
    if (ads_new_dialog(name, dcl_id, NULLCB, &dialog) != RTNORM) {
        return DLGCANCEL;
    }
    // Tiles and actions need the open dialog's handle, and ads_start_dialog returns only once the
    // dialog has ended.
    init_tiles(dialog);
    bind_tile_actions(dialog, actions, action_count);
    int status = DLGALLDONE;
    ads_start_dialog(dialog, &status);
    return status;
}
