#include "dxf/geometry.h"

#include <algorithm>
#include <cmath>

namespace qrv::dxf {

void Extents::add(Point2 p) {
    if (empty()) {
        min_ = max_ = p;
        return;
    }
    min_.x = std::min(min_.x, p.x);
    min_.y = std::min(min_.y, p.y);
    max_.x = std::max(max_.x, p.x);
    max_.y = std::max(max_.y, p.y);
}

void Extents::add_circle(Point2 centre, double radius) {
    add({centre.x - radius, centre.y - radius});
    add({centre.x + radius, centre.y + radius});
}

void Extents::add_arc(Point2 centre, double radius, double start, double sweep) {
    if (sweep < 0.0) {
        start += sweep;
        sweep = -sweep;
    }
    if (sweep >= 360.0) {
        add_circle(centre, radius);
        return;
    }
    auto at = [&](double angle) {
        add({centre.x + radius * std::cos(radians(angle)), centre.y + radius * std::sin(radians(angle))});
    };
    at(start);
    at(start + sweep);
    for (double quadrant = std::ceil(start / 90.0) * 90.0; quadrant < start + sweep; quadrant += 90.0)
        at(quadrant);
}

BulgeArc bulge_arc(Point2 from, Point2 to, double bulge) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double chord = std::hypot(dx, dy);
    BulgeArc arc;
    arc.sweep = degrees(4.0 * std::atan(bulge));
    if (chord == 0.0) {
        arc.centre = from;
        return arc;
    }
    arc.radius = chord * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
    // The centre lies on the chord's perpendicular bisector, to the left of
    // the chord for a small counter-clockwise arc.
    const double offset = (1.0 - bulge * bulge) / (4.0 * bulge);
    arc.centre = {from.x + dx / 2.0 - dy * offset, from.y + dy / 2.0 + dx * offset};
    arc.start = degrees(std::atan2(from.y - arc.centre.y, from.x - arc.centre.x));
    return arc;
}

PlanOcs::PlanOcs(double nx, double ny, double nz, double elevation) : mirrored_(nz < 0.0) {
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    // Along z, or no usable direction at all: the exact plan forms.
    if ((nx == 0.0 && ny == 0.0) || !std::isfinite(length) || length == 0.0) return;
    const double n[3] = {nx / length, ny / length, nz / length};
    // The arbitrary-axis rule: x is world y (or z) crossed with the normal,
    // world z unless the normal lies within 1/64 of the z axis.
    constexpr double kNearZ = 1.0 / 64.0;
    double x[3];
    if (std::fabs(n[0]) < kNearZ && std::fabs(n[1]) < kNearZ) {
        x[0] = n[2], x[1] = 0.0, x[2] = -n[0];  // (0,1,0) x n
    } else {
        x[0] = -n[1], x[1] = n[0], x[2] = 0.0;  // (0,0,1) x n
    }
    const double x_length = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    for (double& c : x) c /= x_length;
    tilted_ = true;
    ax_[0] = x[0], ax_[1] = x[1], ax_[2] = x[2];
    ay_[0] = n[1] * x[2] - n[2] * x[1];
    ay_[1] = n[2] * x[0] - n[0] * x[2];
    ay_[2] = n[0] * x[1] - n[1] * x[0];
    offset_[0] = elevation * n[0];
    offset_[1] = elevation * n[1];
}

Point2 PlanOcs::point(double x, double y) const {
    if (!tilted_) return {mirrored_ ? -x : x, y};
    return {x * ax_[0] + y * ay_[0] + offset_[0], x * ax_[1] + y * ay_[1] + offset_[1]};
}

double PlanOcs::angle(double a) const {
    if (!tilted_) return mirrored_ ? 180.0 - a : a;
    const double c = std::cos(radians(a));
    const double s = std::sin(radians(a));
    return degrees(std::atan2(c * ax_[1] + s * ay_[1], c * ax_[0] + s * ay_[0]));
}

}  // namespace qrv::dxf
