// polyline_walk.h - the straight segments of lines and polylines, in the
// order and direction in which they were drawn.
#pragma once

#include "shell/host.h"

// Receives one segment, from its first point to its second, both with z = 0.
typedef void (*SegmentSink)(const ads_point from, const ads_point to);

// A LINE's entity list: one segment, from its start point (10) to its end (11).
void walk_line(const struct resbuf *list, SegmentSink segment);

// An LWPOLYLINE's entity list: vertex 1 to 2, 2 to 3, ... n-1 to n, where n
// is its vertex count (90).  The closing side of a closed polyline is not a
// segment, and an arc segment gives the chord between its vertices.
void walk_lwpolyline(const struct resbuf *list, SegmentSink segment);

// An old-style POLYLINE, given its header entity; the vertices follow it up
// to its SEQEND.  The flags of the first vertex decide: 0, every vertex in
// turn; 16 (spline fitted), only the vertices made by the fitting (flags 8);
// anything else (curve fit, 3D polylines, meshes), no segment at all.
void walk_polyline(const ads_name header, SegmentSink segment);
