#include "settings/settings_storage.h"

#include <cstring>

#include "output/bounded_text.h"
#include "output/layers.h"
#include "output/string_helpers.h"
#include "output/text_output.h"
#include "settings/leading_number.h"
#include "settings/settings_record.h"
#include "shell/host.h"

namespace {

// One field of the settings text, in the order of the text: a real, a whole
// number, or the unit name.  The writer and the reader share this table so
// that they can never disagree about the order.
struct StoredField {
    double LabelSettings::*real;
    int32_t LabelSettings::*integer;
    bool is_switch;  // read and written as 0 or 1
};

constexpr StoredField kUnitField{nullptr, nullptr, false};

constexpr StoredField kStoredFields[] = {
    {&LabelSettings::scale, nullptr, false},
    {&LabelSettings::txt_h, nullptr, false},
    {&LabelSettings::txtwidth, nullptr, false},
    kUnitField,
    {&LabelSettings::spacing, nullptr, false},
    {nullptr, &LabelSettings::decimal, false},
    {nullptr, &LabelSettings::round, true},
    {nullptr, &LabelSettings::auto_spc_on, true},
    {&LabelSettings::auto_spc, nullptr, false},
    {nullptr, &LabelSettings::table_on, true},
    {&LabelSettings::table_x, nullptr, false},
    {&LabelSettings::table_y, nullptr, false},
    {nullptr, &LabelSettings::linenum, false},
    {nullptr, &LabelSettings::table_max, false},
    {nullptr, &LabelSettings::kord, true},
};

bool layer_exists(const char *layer) {
    ads_name record;
    return acdbTblObjName("LAYER", layer, record) == RTNORM;
}

int32_t stored_integer(const StoredField &field, int32_t value) { return field.is_switch ? as_switch(value) : value; }

// slayer := the label layer that the marker names.  A name that a user could
// not have typed into the dialogs (none, a bad or overlong one, the marker's
// own layer) would put labels and settings where they do not belong, so it
// counts as none: the default label layer, with a message.
void take_label_layer(const char *stored) {
    if (stored[0] == '\0') {
        acutPrintf("\nThe settings marker names no label layer: %s is used.", kDefaultLabelLayer);
        copy_text(lqrv_cfg.slayer, kDefaultLabelLayer);
    } else if (std::strlen(stored) >= sizeof lqrv_cfg.slayer || !is_layer_name(stored, 0) || is_marker_layer(stored)) {
        acutPrintf("\nThe settings marker names \"%s\", which is no valid label layer: %s is used.", stored,
                   kDefaultLabelLayer);
        copy_text(lqrv_cfg.slayer, kDefaultLabelLayer);
    } else {
        copy_text(lqrv_cfg.slayer, stored);
    }
}

// True when the record holds the stored settings of the current drawing.
bool record_is_from_current_drawing() {
    char current[sizeof lqrv_cfg.ssettings_dwg];
    return drawing_full_name(current, sizeof current) && lqrv_cfg.ssettings_dwg[0] != '\0' &&
           str_equal_nocase(current, lqrv_cfg.ssettings_dwg);
}

void remember_settings_drawing() {
    // A name cut to fit could match another drawing's, so it is not kept.
    if (!drawing_full_name(lqrv_cfg.ssettings_dwg, sizeof lqrv_cfg.ssettings_dwg)) {
        copy_text(lqrv_cfg.ssettings_dwg, "");
    }
}

}  // namespace

bool is_marker_layer(const char *name) { return str_equal_nocase(name, kMarkerLayer); }

int validate_label_layer(const char *name) {
    if (validate_layer_name(name, 0) != 1) {
        return 0;
    }
    if (is_marker_layer(name)) {
        acedAlert("Velmora_temp keeps the settings marker and cannot be the label layer.\n"
                  "Choose another layer name.");
        return 0;
    }
    return 1;
}

LayerStore make_layer_store(const char *app, const char *default_text) {
    LayerStore store{};
    copy_text(store.layer, kMarkerLayer);
    copy_text(store.app, app);
    copy_text(store.default_text, default_text);
    return store;
}

bool drawing_full_name(char *out, std::size_t out_size) {
    char prefix[512] = "";
    char name[512] = "";
    get_string_var("DWGPREFIX", prefix, sizeof prefix);
    get_string_var("DWGNAME", name, sizeof name);
    TextBuilder full(out, out_size);
    full.append(prefix).append(name);
    return !full.overflowed();
}

void track_drawing(int32_t *loaded, char *drawing_name, std::size_t name_size) {
    char current[512];
    // A name cut to fit could match another drawing's cut name, so a drawing
    // whose name does not fit is never taken as the one remembered.
    const bool whole = drawing_full_name(current, sizeof current);
    if (*loaded == 0) {
        copy_text(drawing_name, name_size, current);
        return;
    }
    if (!whole || !str_equal_nocase(current, drawing_name)) {
        *loaded = 0;
        copy_text(drawing_name, name_size, current);
    }
}

int load_settings(int mode) {
    bool loaded = false;
    switch (mode) {
    case kSelectMode:
        track_drawing(&lqrv_cfg.select_loaded, lqrv_cfg.sselect_dwg, sizeof lqrv_cfg.sselect_dwg);
        loaded = lqrv_cfg.select_loaded == 1;
        break;
    case kPickMode:
        track_drawing(&lqrv_cfg.pick_loaded, lqrv_cfg.spick_dwg, sizeof lqrv_cfg.spick_dwg);
        loaded = lqrv_cfg.pick_loaded == 1;
        break;
    case kAutodistMode:
        track_drawing(&lqrv_cfg.autolabel_loaded, lqrv_cfg.sautolabel_dwg, sizeof lqrv_cfg.sautolabel_dwg);
        acutPrintf("\nlqrv_cfg.sautolabel_dwg:[%s]", lqrv_cfg.sautolabel_dwg);
        loaded = lqrv_cfg.autolabel_loaded == 1;
        break;
    default:
        break;
    }
    // A command that already ran here keeps its flag (no dialog again), but
    // another command may have filled the record from another drawing since:
    // then this drawing's settings are read again, or its labels and stored
    // settings would be another drawing's.
    if (loaded && record_is_from_current_drawing()) {
        return 1;
    }

    const LayerStore store = make_layer_store(kSettingsApp, kDefaultLabelLayer);
    // One byte beyond the record's room: a name that fills it was cut, and
    // take_label_layer refuses it.
    char marker_text[sizeof lqrv_cfg.slayer + 1] = "";
    if (open_layer_store(store, marker_text, sizeof marker_text) != RTNORM) {
        acedAlert("Failed Creating Layer:Velmora_temp");
        return 0;
    }
    lqrv_cfg.settings_store = store;
    take_label_layer(marker_text);
    lqrv_cfg.text_method = 1;
    if (parse_settings() == -1) {
        set_default_settings();
    }
    remember_settings_drawing();
    return 1;
}

int parse_settings() {
    // One byte beyond the longest text ever written: a text that fills the
    // buffer was cut, and a cut text would shift or change later fields.
    char text[kSettingsTextSize + 1] = "";
    const int found = read_layer_xdata_text(lqrv_cfg.settings_store.app, lqrv_cfg.slayer, text, sizeof text);
    acutPrintf("\niret [%i]", found);
    if (found != 1) {
        return -1;
    }
    if (std::strlen(text) >= kSettingsTextSize) {
        acutPrintf("\nThe settings text on layer %s is longer than %i characters and is not read: defaults are used.",
                   lqrv_cfg.slayer, static_cast<int>(kSettingsTextSize - 1));
        return -1;
    }
    int n = 1;
    for (const StoredField &field : kStoredFields) {
        char value[kSettingsTextSize];
        str_field(text, value, sizeof value, n++, ",");
        if (field.real != nullptr) {
            lqrv_cfg.*field.real = leading_double(value);
        } else if (field.integer != nullptr) {
            lqrv_cfg.*field.integer = stored_integer(field, leading_int(value));
        } else {
            copy_text(lqrv_cfg.sunit, value);
        }
    }
    if (!decimals_in_range(lqrv_cfg.decimal)) {
        acutPrintf("\nThe stored decimal places (%i) are outside %i to %i: %i are used.",
                   static_cast<int>(lqrv_cfg.decimal), static_cast<int>(kFewestDecimals),
                   static_cast<int>(kMostDecimals), static_cast<int>(kDefaultDecimals));
        lqrv_cfg.decimal = kDefaultDecimals;
    }
    return 1;
}

bool format_settings_text(char *out, std::size_t out_size) {
    TextBuilder text(out, out_size);
    for (const StoredField &field : kStoredFields) {
        if (field.real != nullptr) {
            text.appendf("%.3f,", lqrv_cfg.*field.real);
        } else if (field.integer != nullptr) {
            text.appendf("%i,", static_cast<int>(stored_integer(field, lqrv_cfg.*field.integer)));
        } else {
            text.appendf("%s,", lqrv_cfg.sunit);
        }
    }
    if (text.overflowed()) {
        copy_text(out, out_size, "");
        return false;
    }
    return true;
}

void save_settings(const char *layer) {
    // Settings written onto the marker layer would overwrite the marker.
    if (is_marker_layer(layer)) {
        acutPrintf("\nFailed save cfg to layer %s", layer);
        return;
    }
    if (!layer_exists(layer)) {
        make_layer(layer);
    }
    const char *app = lqrv_cfg.settings_store.app;
    // A text cut to fit would store other settings than the user's, so one
    // that does not fit is not written at all.
    char text[kSettingsTextSize];
    if (!format_settings_text(text, sizeof text) || add_layer_xdata(layer, app, text) != RTNORM) {
        acutPrintf("\nFailed save cfg to layer %s", layer);
    }
    if (add_layer_xdata(lqrv_cfg.settings_store.layer, app, layer) != RTNORM) {
        acutPrintf("\nFailed save cfg to layer %s", lqrv_cfg.settings_store.layer);
    }
}
