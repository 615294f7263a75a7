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
    format_text(path, sizeof path, "%s%s", install_folder, relative_path);
    int dcl_id = -1;
    if (ads_load_dialog(path, &dcl_id) != RTNORM || dcl_id < 0) {
        acutPrintf("\n Error Loading %s ", path);
        return -1;
    }
    return dcl_id;
}
