// auto_distance_command.h - the pieces of (c_autodist) that the command's
// tests and other commands may use on their own.
#pragma once

#include <cstdint>

#include "shell/host.h"

// Lets the user select objects of one entity type (group 0) only; count
// gets the number selected, 0 when nothing was selected or the set cannot
// be read.
void select_by_type(const char *type_name, ads_name selection, int32_t *count);

// The start (group 10) and end (group 11) of the LINE at index of the set.
// 1 when read; 0, with nothing written, when the set has no entity there.
int line_end_points(const ads_name selection, int32_t index, ads_point start, ads_point end);
