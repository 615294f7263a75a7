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

}  // namespace qrv::dxf
