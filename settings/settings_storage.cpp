#include "settings/settings_storage.h"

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
};

constexpr StoredField kUnitField{nullptr, nullptr};

constexpr StoredField kStoredFields[] = {
    {&LabelSettings::scale, nullptr},
    {&LabelSettings::txt_h, nullptr},
    {&LabelSettings::txtwidth, nullptr},
    kUnitField,
    {&LabelSettings::spacing, nullptr},
    {nullptr, &LabelSettings::decimal},
    {nullptr, &LabelSettings::round},
    {nullptr, &LabelSettings::auto_spc_on},
    {&LabelSettings::auto_spc, nullptr},
    {nullptr, &LabelSettings::table_on},
    {&LabelSettings::table_x, nullptr},
    {&LabelSettings::table_y, nullptr},
    {nullptr, &LabelSettings::linenum},
    {nullptr, &LabelSettings::table_max},
    {nullptr, &LabelSettings::kord},
};

bool layer_exists(const char *layer) {
    ads_name record;
    return acdbTblObjName("LAYER", layer, record) == RTNORM;
}

}  // namespace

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
    switch (mode) {
    case kSelectMode:
        track_drawing(&lqrv_cfg.select_loaded, lqrv_cfg.sselect_dwg, sizeof lqrv_cfg.sselect_dwg);
        if (lqrv_cfg.select_loaded == 1) {
            return 1;
        }
        break;
    case kPickMode:
        track_drawing(&lqrv_cfg.pick_loaded, lqrv_cfg.spick_dwg, sizeof lqrv_cfg.spick_dwg);
        if (lqrv_cfg.pick_loaded == 1) {
            return 1;
        }
        break;
    case kAutodistMode:
        track_drawing(&lqrv_cfg.autolabel_loaded, lqrv_cfg.sautolabel_dwg, sizeof lqrv_cfg.sautolabel_dwg);
        acutPrintf("\nlqrv_cfg.sautolabel_dwg:[%s]", lqrv_cfg.sautolabel_dwg);
        if (lqrv_cfg.autolabel_loaded == 1) {
            return 1;
        }
        break;
    default:
        break;
    }

    const LayerStore store = make_layer_store(kSettingsApp, kDefaultLabelLayer);
    // The store leaves the text alone when the marker holds none, so start
    // from the layer known so far.
    char marker_text[sizeof lqrv_cfg.slayer];
    copy_text(marker_text, lqrv_cfg.slayer);
    if (open_layer_store(store, marker_text, sizeof marker_text) != RTNORM) {
        acedAlert("Failed Creating Layer:Velmora_temp");
        return 0;
    }
    lqrv_cfg.settings_store = store;
    copy_text(lqrv_cfg.slayer, marker_text);
    lqrv_cfg.text_method = 1;
    if (parse_settings() == -1) {
        set_default_settings();
    }
    return 1;
}

int parse_settings() {
    char text[kSettingsTextSize] = "";
    const int found = read_layer_xdata_text(lqrv_cfg.settings_store.app, lqrv_cfg.slayer, text, sizeof text);
    acutPrintf("\niret [%i]", found);
    if (found != 1) {
        return -1;
    }
    int n = 1;
    for (const StoredField &field : kStoredFields) {
        char value[kSettingsTextSize];
        str_field(text, value, sizeof value, n++, ",");
        if (field.real != nullptr) {
            lqrv_cfg.*field.real = leading_double(value);
        } else if (field.integer != nullptr) {
            lqrv_cfg.*field.integer = leading_int(value);
        } else {
            copy_text(lqrv_cfg.sunit, value);
        }
    }
    return 1;
}

bool format_settings_text(char *out, std::size_t out_size) {
    TextBuilder text(out, out_size);
    for (const StoredField &field : kStoredFields) {
        if (field.real != nullptr) {
            text.appendf("%.3f,", lqrv_cfg.*field.real);
        } else if (field.integer != nullptr) {
            text.appendf("%i,", static_cast<int>(lqrv_cfg.*field.integer));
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
