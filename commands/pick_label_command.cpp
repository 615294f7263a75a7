// (c_pickqrv TYPE): label the segments between points picked one after
// another, as when walking a traverse.
#include "commands/commands.h"
#include "commands/line_table_state.h"
#include "commands/point_input.h"
#include "dialogs/settings_dialog.h"
#include "engine/label_params.h"
#include "engine/segment_labeller.h"
#include "engine/survey_geometry.h"
#include "output/bounded_text.h"
#include "output/string_helpers.h"
#include "settings/settings_record.h"
#include "settings/settings_storage.h"

namespace {

// The prompt offers the spacing switch that is not in force.
const char *pick_prompt() {
    return lqrv_cfg.auto_spc_on != 0 ? "\ne<X>it <S>etting <N>o Auto spc <Pick Point>"
                                     : "\ne<X>it <S>etting <A>uto spc <Pick Point>";
}

enum class Next {
    AskAgain,  // ask for the next point, from the same previous point
    Leave,     // X or Enter: store the line table state, then end
    Stop       // the host ended the dialogs: end at once
};

Next handle_reply(const char *reply) {
    if (str_equal_nocase(reply, "X")) return Next::Leave;
    if (str_equal_nocase(reply, "S")) {
        if (settings_dialog(kVariantPick) == -1) return Next::Stop;
        load_params();
    } else if (str_equal_nocase(reply, "A")) {
        lqrv_cfg.auto_spc_on = 1;
        load_params();
    } else if (str_equal_nocase(reply, "N")) {
        lqrv_cfg.auto_spc_on = 0;
        load_params();
    }
    return Next::AskAgain;
}

// Asks for a point until one is picked (1) or a reply ends the command (0).
int next_point(const ads_real *base, ads_point point) {
    char reply[kReplySize];
    for (;;) {
        if (get_point_or_keyword(pick_prompt(), "", base, reply, sizeof reply, point) == 1) return 1;
        switch (handle_reply(reply)) {
        case Next::AskAgain:
            break;
        case Next::Leave:
            store_line_table_state();
            return 0;
        case Next::Stop:
            return 0;
        }
    }
}

}  // namespace

void pick_label_command(const char *label_type) {
    copy_text(lqrv_cfg.sqrvtype, label_type);
    lqrv_cfg.explicit_type = str_equal_nocase(lqrv_cfg.sqrvtype, "Auto") ? 0 : 1;

    if (load_settings(kPickMode) == 0) return;
    if (lqrv_cfg.pick_loaded == 0) {
        // Marked only after the dialog succeeded: a cancelled first dialog is
        // shown again on the next run.
        if (settings_dialog(kVariantPick) == 0) return;
        lqrv_cfg.pick_loaded = 1;
    }
    cmd_params = default_params();
    load_params();

    ads_point previous;
    if (next_point(nullptr, previous) == 0) return;
    for (;;) {
        ads_point point;
        if (next_point(previous, point) == 0) return;
        label_segment(previous, point);
        copy_point(point, previous, 1);
    }
}
