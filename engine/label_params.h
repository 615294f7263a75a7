// label_params.h - the parameters that tell the labelling engine how to label.
#pragma once

#include "shell/host.h"

struct LabelParams {
    double txt_h;        // text height; plotted mm, drawing units in active_params
    double txtwidth;     // width factor of the texts along segments
    double spacing;      // gap segment-to-label; plotted mm, drawing units in active_params
    double unit_factor;  // metres per distance unit
    double auto_spc;     // character width factor of a spread bearing (scaled in active_params)
    double scale;        // scale denominator: 1000 means 1:1000
    int decimal;         // decimals of distances and table coordinates
    int round;           // 1: seconds rounded to tens
    int auto_spc_on;     // 1: bearings spread along their segment
    int table_on;        // 1: short segments go to the line table (automatic arrangement)
    int kord;            // 1: table lines carry the end point's coordinates
    int reserved;
    int explicit_type;   // 0: automatic arrangement; 1: arrangement by label_type
    int make_mode;       // 1: text entities made directly; 0: through the TEXT command
    int linenum;         // number of the next line-table entry
    int table_max;       // segments shorter than this (drawing units) go to the table
    char layer[255];     // layer of the segment labels
    char label_type[10]; // arrangement code or "Auto"
    char dist_suffix[7]; // appended to every distance text; nothing fills it
    ads_point table_pt;  // where the next line-table line goes
};

// Built by the commands from the settings, unscaled.
extern LabelParams cmd_params;
// The engine's whole state: lengths in drawing units; the line table
// advances linenum and table_pt in it.
extern LabelParams active_params;

LabelParams default_params();
// Metres per unit of a unit name ("METER", "LINK" or "L", "FEET" or "F",
// any case); 1.0 for any other name.
double unit_factor_of(const char *unit_name);
// cmd_params := the settings of lqrv_cfg (dist_suffix kept), then handed to the engine.
void load_params();
// active_params := params, with txt_h, spacing and auto_spc taken to drawing units.
void set_engine_params(LabelParams params);
