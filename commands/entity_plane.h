// entity_plane.h - the plane a polyline is drawn in, and its points in
// world coordinates.
//
// A lightweight or old-style polyline keeps its vertices in the coordinates
// of its own plane (its object coordinate system), given by its extrusion
// direction (group 210, 0,0,1 when absent) and its elevation.  A polyline
// drawn mirrored or in a tilted plane has an extrusion other than 0,0,1, and
// its vertices taken as they stand lie far from where it is drawn.
#pragma once

#include "shell/host.h"

struct EntityPlane {
    int world;           // 1: the plane is the world's own (extrusion 0,0,1)
    double ax[3];        // the plane's x, y and z axes in world coordinates
    double ay[3];
    double az[3];
    double elevation;    // of the plane along its z axis
};

// The plane of an entity list: its 210 group, with `elevation` (group 38 of
// an LWPOLYLINE, the z of an old-style polyline's point 10).
void entity_plane(const struct resbuf *list, double elevation, struct EntityPlane *plane);

// A point of the plane (its x and y) in world coordinates by the DXF
// arbitrary-axis rule, with z := 0; on the world's own plane x and y stay
// exactly as they are.
void plane_to_world(const struct EntityPlane *plane, double x, double y, ads_point out);
