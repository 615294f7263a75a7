/*
 * Copies the engine's table position and line number into lqrv_cfg before save_settings, which
 * then finds the record already advanced.
 */
#include "commands/line_table_state.h"

#include "engine/label_params.h"
#include "settings/settings_record.h"
#include "settings/settings_storage.h"

void store_line_table_state() {
    if (lqrv_cfg.table_on == 0) return;
    lqrv_cfg.table_x = active_params.table_pt[0];
    lqrv_cfg.table_y = active_params.table_pt[1];
    lqrv_cfg.linenum = active_params.linenum;
    save_settings(active_params.layer);
}
