// dialog_file.h - finding and loading a dialog definition file below the
// installation folder, and showing one of its dialogs.
#pragma once

#include "dialogs/tile_callbacks.h"
#include "shell/host.h"

// Loads installation folder + relative_path (e.g. "/dcl/label_qrv.dcl").
// The dialog file id, or -1 when the folder is unknown (alerted) or the file
// does not load (reported on the command line).
int load_dialog_file(const char *relative_path);

// Opens dialog `name` of the file, sets its tiles with init_tiles, binds the
// actions and runs it until it ends.  The status it ended with; DLGCANCEL
// when the dialog cannot be opened; DLGALLDONE when the host ended it, or
// could not run it and left the status alone.
int show_dialog_once(const char *name, int dcl_id, void (*init_tiles)(ads_hdlg), const TileAction *actions,
                     int action_count);
