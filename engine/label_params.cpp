/*
 * Turns the command settings into the parameters the labelling engine works from. load_params
 * fills cmd_params with plotted sizes, then set_engine_params copies them into active_params and
 * scales the copy. A later change to cmd_params reaches the engine only through another
 * set_engine_params call.
 */
#include "engine/label_params.h"

#include "output/bounded_text.h"
#include "output/string_helpers.h"
#include "settings/settings_record.h"

LabelParams cmd_params{};
LabelParams active_params{};

LabelParams default_params() {
    LabelParams p{};
    p.txt_h = 1.3;
    p.txtwidth = 1.0;
    p.spacing = 1.0;
    p.unit_factor = 1.0;
    p.auto_spc = 1.983;
    p.scale = 1000.0;
    p.decimal = 3;
    p.round = 0;
    p.auto_spc_on = 0;
    p.table_on = 0;
    p.kord = 0;
    p.reserved = 0;
    p.explicit_type = 0;
    p.make_mode = 1;
    p.linenum = 1;
    p.table_max = 9;
    copy_text(p.layer, "Qrv");
    copy_text(p.label_type, "BD/");
    copy_text(p.dist_suffix, "");
    return p;
}

// Lengths in metres are divided by this factor, so 100 m in feet gives 100 / 0.3048 = 328.084; a
// null name counts as metres.
double unit_factor_of(const char *unit_name) {
    if (unit_name == nullptr) {
        return 1.0;
    }
    double factor = 1.0;
    if (str_equal_nocase(unit_name, "L")) factor = 0.201168;
    if (str_equal_nocase(unit_name, "LINK")) factor = 0.201168;
    if (str_equal_nocase(unit_name, "F")) factor = 0.3048;
    if (str_equal_nocase(unit_name, "FEET")) factor = 0.3048;
    return factor;
}

void load_params() {
    LabelParams &p = cmd_params;
    p.txt_h = lqrv_cfg.txt_h;
    p.txtwidth = lqrv_cfg.txtwidth;
    p.spacing = lqrv_cfg.spacing;
    p.unit_factor = unit_factor_of(lqrv_cfg.sunit);
    p.auto_spc = lqrv_cfg.auto_spc;
    p.scale = lqrv_cfg.scale;
    p.decimal = lqrv_cfg.decimal;
    p.round = as_switch(lqrv_cfg.round);
    p.auto_spc_on = as_switch(lqrv_cfg.auto_spc_on);
    p.table_on = as_switch(lqrv_cfg.table_on);
    p.kord = as_switch(lqrv_cfg.kord);
    p.reserved = 0;
    p.explicit_type = lqrv_cfg.explicit_type;
    p.make_mode = 1;
    p.linenum = lqrv_cfg.linenum;
    p.table_max = lqrv_cfg.table_max;
    copy_text(p.layer, lqrv_cfg.slayer);
    copy_text(p.label_type, lqrv_cfg.sqrvtype);
    p.table_pt[0] = lqrv_cfg.table_x;
    p.table_pt[1] = lqrv_cfg.table_y;
    p.table_pt[2] = 0.0;
    // Replaces the whole engine state, so the linenum and table_pt that add_table_line advanced go
    // back to the settings' values.
    set_engine_params(cmd_params);
}

void set_engine_params(LabelParams params) {
    active_params = params;
    // At scale 500 a 1.3 mm text becomes 1.3 * 500 / 1000 = 0.65 units; passing active_params back
    // in would scale it twice.
    active_params.txt_h = active_params.txt_h * active_params.scale / 1000.0;
    active_params.spacing = active_params.spacing * active_params.scale / 1000.0;
    active_params.auto_spc = active_params.auto_spc * active_params.scale / 1000.0;
}
