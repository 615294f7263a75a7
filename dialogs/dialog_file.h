// dialog_file.h - finding and loading a dialog definition file below the
// installation folder.
#pragma once

// Loads installation folder + relative_path (e.g. "/dcl/label_qrv.dcl").
// The dialog file id, or -1 when the folder is unknown (alerted) or the file
// does not load (reported on the command line).
int load_dialog_file(const char *relative_path);
