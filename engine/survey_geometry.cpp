/*
 * Converts between pairs of points and the bearing and distance that join them. seg_bearing and
 * seg_length take a segment apart, and polar_point puts a point back from the same two values by
 * way of polar_coord. turn_offset_point combines both directions to step sideways at a corner. The
 * functions share no state and write only to the points handed to them.
 */
#include "engine/survey_geometry.h"

#include <cmath>

// The arithmetic below follows a fixed order (north-east quadrant reached by
// adding 360 and taking it off again, degrees divided before multiplied):
// labels already on plans were computed that way, and a re-run must give
// them to the last bit.

double seg_bearing(const ads_point from, const ads_point to) {
    const double dx = to[0] - from[0];
    const double dy = to[1] - from[1];
    auto degrees = [&] { return std::atan(dx / dy) / SURVEY_PI * 180; };
    double r;
    // The strict tests keep dy = 0 away from the division. For (dx, dy), (1, 1) gives 45 + 360 and
    // then 45, (1, -1) gives -45 + 180 = 135, (-1, -1) gives 225, and (-1, 1) reaches the last
    // branch for 315.
    if (dy > 0 && dx > 0) {
        r = degrees() + 360;
    } else if (dy < 0 && dx > 0) {
        r = degrees() + 180;
    } else if (dy < 0 && dx < 0) {
        r = degrees() + 180;
    } else if (dy == 0 && dx < 0) {
        r = 270;
    } else if (dy == 0 && dx > 0) {
        r = 90;
    } else if (dx == 0 && dy > 0) {
        r = 0;
    } else if (dx == 0 && dy < 0) {
        r = 180;
    } else if (dx == 0 && dy == 0) {
        r = 0;
    } else {
        r = degrees() + 360;
    }
    if (r >= 360) {
        r -= 360;
    }
    if (r < 0) {
        r += 360;
    }
    return r;
}

double seg_length(const ads_point from, const ads_point to) {
    ads_point a;
    ads_point b;
    // acutDistance measures in space, so z must be cleared on copies first.
    copy_point(from, a, 1);
    copy_point(to, b, 1);
    return acutDistance(a, b);
}

double polar_coord(int which, double base, double bearing, double distance) {
    const double rad = bearing / 180 * SURVEY_PI;
    if (which == 1) {
        // Sine belongs to x because bearings run clockwise from north: bearing 90 moves the point
        // east.
        return base + distance * std::sin(rad);
    }
    return base + distance * std::cos(rad);
}

void polar_point(double bearing, double distance, const ads_point from, ads_point out) {
    const double x = polar_coord(1, from[0], bearing, distance);
    const double y = polar_coord(2, from[1], bearing, distance);
    out[0] = x;
    out[1] = y;
    out[2] = 0.0;
}

void copy_point(const ads_point src, ads_point dst, int flatten) {
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
    if (flatten == 1) {
        dst[2] = 0.0;
    }
}

void swap_points(ads_point a, ads_point b) {
    for (int i = 0; i < 3; ++i) {
        const double t = a[i];
        a[i] = b[i];
        b[i] = t;
    }
}

int turn_offset_point(const ads_point a, const ads_point b, const ads_point c, double d, ads_point out) {
    const double b1 = seg_bearing(a, b);
    double back = b1 + 180;
    if (back >= 360) {
        back -= 360;
    }
    const double b3 = seg_bearing(b, c);
    // Clockwise angle at b from the leg back to a round to c. Going north (b1 0, back 180) with c
    // to the east, it is 180 + 90 = 270, so the offset goes to b1 + 90, east; with c to the west
    // it is 90 and the offset goes west.
    double turn = (360 - back) + b3;
    if (turn >= 360) {
        turn -= 360;
    }
    const double dir = turn < 180 ? b1 - 90 : b1 + 90;
    polar_point(dir, d, b, out);
    return 1;
}
