// line_table.h - the numbered line table for segments too short to label.
#pragma once

#include "shell/host.h"

// Puts the next line number at label_pt on the segment (rotation in
// bearing-like degrees) and writes the table line number, bearing, distance
// (and, with kord, b's northing and easting) at active_params.table_pt, then
// moves the table one line down and advances the number.  Always RTNORM.
int add_table_line(const ads_point a, const ads_point b, const ads_point label_pt, double rotation,
                   const char *layer, const char *bearing, double len, const char *distance);
