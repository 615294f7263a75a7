// layer_store.h - a store kept as xdata of one layer record.
#pragma once

// Names the layer that holds the store, the registered application under
// which its text is kept, and the text written when the store is new.
struct LayerStore {
    char layer[25];
    char app[25];
    char default_text[25];
};
