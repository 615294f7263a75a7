// survey_geometry.h - plane survey geometry: bearings, plan lengths, polar points.
//
// Everything works in plan: x is easting, y is northing, z plays no part and
// every point computed here gets z = 0.  Bearings are decimal degrees,
// clockwise from north (+y).
#pragma once

#include "shell/host.h"

// The module's one pi, ten decimals.  Plans labelled by earlier releases
// carry bearings computed with it, so it is kept rather than the full value.
constexpr double SURVEY_PI = 3.1415926535;

// Whole-circle bearing of from -> to, in [0, 360); 0 when the points coincide in plan.
double seg_bearing(const ads_point from, const ads_point to);
// Plan distance between the points (z ignored).
double seg_length(const ads_point from, const ads_point to);
// The x (which = 1) or y (which = 2) of the point at bearing (degrees, any
// value) and distance from a point whose coordinate is base.
double polar_coord(int which, double base, double bearing, double distance);
// out := the point at bearing and distance from `from`, z = 0; out may be from.
void polar_point(double bearing, double distance, const ads_point from, ads_point out);
// dst := src; with flatten 1, dst's z := 0.
void copy_point(const ads_point src, ads_point dst, int flatten);
void swap_points(ads_point a, ads_point b);
// out := the point at distance d from b, square to the leg a -> b, on the
// side where c lies (the right-hand side when a, b, c run straight on).
// Always 1.
int turn_offset_point(const ads_point a, const ads_point b, const ads_point c, double d, ads_point out);
