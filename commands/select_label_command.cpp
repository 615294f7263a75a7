// (c_selqrv TYPE): label every straight segment of the selected lines,
// lightweight polylines and old-style polylines.
#include <cstdint>

#include "commands/commands.h"
#include "commands/entity_lists.h"
#include "commands/line_table_state.h"
#include "commands/polyline_walk.h"
#include "commands/progress.h"
#include "dialogs/settings_dialog.h"
#include "engine/label_params.h"
#include "engine/segment_labeller.h"
#include "output/bounded_text.h"
#include "output/string_helpers.h"
#include "settings/settings_record.h"
#include "settings/settings_storage.h"

namespace {

// The selected entities of one kind, in the order of the user's selection;
// the set exists once its first entity is in it.
enum { kLines, kLwpolylines, kPolylines, kKindCount };
struct KindSet {
    const char *type;
    ads_name set;
    int32_t count;
};

void add_to_kind(KindSet &kind, const ads_name entity) {
    if (kind.count == 0)
        acedSSAdd(entity, nullptr, kind.set);
    else
        acedSSAdd(entity, kind.set, kind.set);
    ++kind.count;
}

void free_kind(KindSet &kind) {
    if (kind.count > 0) acedSSFree(kind.set);
}

// Sorts the selection into the three kinds; other objects are passed over.
// False after a name that the host cannot give.
bool sort_selection(const ads_name selection, int32_t length, KindSet *kinds, int kind_count) {
    for (int32_t i = 0; i < length; ++i) {
        ads_name entity;
        if (acedSSName(selection, i, entity) != RTNORM) {
            acutPrintf("\nSelected object error!");
            return false;
        }
        struct resbuf *list = acdbEntGet(entity);
        if (list == nullptr) continue;
        const char *type = group_text(list, 0);
        for (int k = 0; type != nullptr && k < kind_count; ++k) {
            if (str_equal_nocase(type, kinds[k].type)) {
                add_to_kind(kinds[k], entity);
                break;
            }
        }
        acutRelRb(list);
    }
    return true;
}

void label_entity_list(const ads_name entity, void (*walk)(const struct resbuf *, SegmentSink)) {
    struct resbuf *list = acdbEntGet(entity);
    if (list == nullptr) return;
    walk(list, label_segment);
    acutRelRb(list);
}

void label_lwpolyline(const ads_name entity) { label_entity_list(entity, walk_lwpolyline); }
void label_line(const ads_name entity) { label_entity_list(entity, walk_line); }
void label_polyline(const ads_name entity) { walk_polyline(entity, label_segment); }

// Labels the entities of one kind, advancing the progress after each,
// whatever it gave; then frees the kind's set.
void label_kind(KindSet &kind, void (*label)(const ads_name), int &done, int total) {
    for (int32_t i = 0; i < kind.count; ++i) {
        ads_name entity;
        if (acedSSName(kind.set, i, entity) == RTNORM) label(entity);
        show_progress(++done, total);
    }
    free_kind(kind);
}

}  // namespace

void select_label_command(const char *label_type) {
    copy_text(lqrv_cfg.sqrvtype, label_type);
    acutPrintf("\nlqrv_cfg.sqrvtype :%s", lqrv_cfg.sqrvtype);
    lqrv_cfg.explicit_type = str_equal_nocase(lqrv_cfg.sqrvtype, "Auto") ? 0 : 1;
    const int variant = lqrv_cfg.explicit_type == 0 ? kVariantSelectAuto : kVariantSelectCode;

    if (load_settings(kSelectMode) == 0) return;
    if (lqrv_cfg.select_loaded == 0) {
        // Marked before the dialog: a cancelled dialog is not shown again in
        // this drawing, and the next run labels with the settings as they are.
        lqrv_cfg.select_loaded = 1;
        if (settings_dialog(variant) != 1) return;
        cmd_params = default_params();
    }
    load_params();
    lqrv_cfg.text_method = 1;

    acutPrintf("\nSelect object :");
    ads_name selection;
    if (acedSSGet(nullptr, nullptr, nullptr, nullptr, selection) != RTNORM) return;
    int32_t length = 0;
    if (acedSSLength(selection, &length) != RTNORM) {
        acedSSFree(selection);
        return;
    }
    acutPrintf("\nProcessing selected items ...");

    KindSet kinds[kKindCount] = {{"LINE", {0, 0}, 0}, {"LWPOLYLINE", {0, 0}, 0}, {"POLYLINE", {0, 0}, 0}};
    if (!sort_selection(selection, length, kinds, kKindCount)) {
        for (KindSet &kind : kinds) free_kind(kind);
        acedSSFree(selection);
        return;
    }
    for (const KindSet &kind : kinds) acutPrintf("\nFound %i %s", static_cast<int>(kind.count), kind.type);

    const int total = static_cast<int>(kinds[kLines].count + kinds[kLwpolylines].count + kinds[kPolylines].count);
    int done = 0;
    reset_progress();
    label_kind(kinds[kLwpolylines], label_lwpolyline, done, total);
    label_kind(kinds[kLines], label_line, done, total);
    label_kind(kinds[kPolylines], label_polyline, done, total);

    store_line_table_state();
    show_progress(total, total);
    acedSSFree(selection);
}
