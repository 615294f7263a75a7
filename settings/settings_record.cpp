/*
 * Holds the shared settings record and fills in its default label options.
 */
#include "settings/settings_record.h"

#include "output/bounded_text.h"

LabelSettings lqrv_cfg{};

// Members are set singly because load_settings fills slayer and settings_store before calling
// this; clearing the whole record would lose them.
void set_default_settings() {
    lqrv_cfg.scale = 1000.0;
    lqrv_cfg.txt_h = 1.3;
    lqrv_cfg.txtwidth = 1.0;
    lqrv_cfg.spacing = 0.5;
    lqrv_cfg.auto_spc = 1.983;
    lqrv_cfg.table_x = 0.0;
    lqrv_cfg.table_y = 0.0;
    lqrv_cfg.decimal = kDefaultDecimals;
    lqrv_cfg.round = 1;
    lqrv_cfg.auto_spc_on = 0;
    lqrv_cfg.table_on = 0;
    lqrv_cfg.linenum = 1;
    lqrv_cfg.kord = 0;
    lqrv_cfg.table_max = 9;
    copy_text(lqrv_cfg.sunit, "METER");
}
