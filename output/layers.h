// layers.h - layers, and texts kept as xdata of layer records.
#pragma once

#include <cstddef>

#include "output/layer_store.h"
#include "shell/host.h"

void make_layer(const char *name);
// Thaws, unlocks and turns on the layer as needed; nothing when it is missing.
void make_layer_usable(const char *name);
// True when every character is a letter, digit, '$', '-' or '_' (or, with
// wildcard 1, the name ends with '*').
bool is_layer_name(const char *name, int wildcard);
// 1 when is_layer_name; otherwise alerts and gives 0.
int validate_layer_name(const char *name, int wildcard);
// Replaces the application's xdata on the layer with the one text.
// RTNORM, or RTERROR when the layer is missing or the host refuses.
int add_layer_xdata(const char *layer, const char *app, const char *text);
// 1 when the record carries xdata of the application.
int has_app_xdata(const ads_name record, const char *app);
// 1 with the application's first string on the layer copied into out;
// -1 (out untouched) when there is none.
int read_layer_xdata_text(const char *app, const char *layer, char *out, std::size_t size);
// Registers the store's application, makes its layer with the default text
// when new, makes it usable and copies its text into out.  RTNORM, or
// RTERROR (out untouched) when the layer cannot be had.
int open_layer_store(LayerStore store, char *out, std::size_t size);
