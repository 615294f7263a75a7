// settings_storage.h - the label settings kept inside the drawing.
//
// The settings travel with the drawing as xdata of layer records: a marker
// layer names the label layer, and the label layer carries one text with
// every stored member of lqrv_cfg.  Each command remembers which drawing it
// last loaded for, so the drawing is read again only when it changed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "output/layer_store.h"

// Command modes of load_settings: each keeps its own loaded flag and drawing.
enum SettingsMode {
    kSelectMode = 1,     // select-and-label
    kPickMode = 2,       // pick-point labelling
    kAutodistMode = 3    // auto-distance
};

// The registered application and the layers of the stored settings.
inline constexpr const char *kSettingsApp = "LABEL_QRV";
inline constexpr const char *kMarkerLayer = "Velmora_temp";
inline constexpr const char *kDefaultLabelLayer = "Qrv";

// Room for the settings text and its NUL; a longer text is never written.
inline constexpr std::size_t kSettingsTextSize = 255;

// True when the name is the marker layer's (ignoring case).
bool is_marker_layer(const char *name);

// The label layer check of both dialogs: the layer-name check with its
// alert, and the marker layer refused with an alert of its own (settings
// saved there would overwrite the marker).  1 when the name may be used.
int validate_label_layer(const char *name);

// A store on the marker layer under the given application.
LayerStore make_layer_store(const char *app, const char *default_text);

// Makes sure lqrv_cfg holds the settings of the current drawing for the
// command mode: they are read when the mode has not loaded for this drawing
// yet, or when the record was filled from another drawing since.  A stored
// label layer that no typed name could be counts as none (the default label
// layer, with a message).  1 when they are in place; 0 after an alert when
// the marker layer cannot be set up (lqrv_cfg is then unchanged).
int load_settings(int mode);

// Reads the settings text of the layer named by slayer into lqrv_cfg;
// switches read as 0 or 1, decimals outside what can be written as the
// default (with a message).  1 when a text was read; -1 when there is none,
// or only one longer than any settings text (with a message): nothing is
// changed then.
int parse_settings();

// Writes the settings text of lqrv_cfg on `layer` (made when missing) and
// points the marker at it.  Failures are reported on the command line.
void save_settings(const char *layer);

// The settings text of lqrv_cfg.  False, with `out` empty, when it does not fit.
bool format_settings_text(char *out, std::size_t out_size);

// DWGPREFIX followed by DWGNAME.  False when the name was cut to fit.
bool drawing_full_name(char *out, std::size_t out_size);

// Forgets a command's loaded flag when the current drawing is not the one
// remembered beside it (names compared ignoring case), and remembers the
// current drawing.
void track_drawing(int32_t *loaded, char *drawing_name, std::size_t name_size);
