// commands.h - the three command drivers behind the AutoLISP functions.
#pragma once

// (c_pickqrv TYPE): label the segments between points picked one by one.
void pick_label_command(const char *label_type);
// (c_selqrv TYPE): label every straight segment of the selected lines and polylines.
void select_label_command(const char *label_type);
// (c_autodist): write the distances between crossings along a reference line.
void auto_distance_command();
