// Round geometry: CIRCLE and ARC.
#include <cmath>

#include "render/entities.h"
#include "render/groups.h"

namespace qrv::render {

namespace {

// A circle's or an arc's centre (10, 20, 30 in the entity's plane) and
// radius (40).
void read_round(const EntityGroups& groups, const PlanOcs& ocs, Point2& centre, double& radius) {
    centre = ocs.point(groups.number(10, 0.0), groups.number(20, 0.0));
    radius = std::fabs(groups.number(40, 0.0));
}

}  // namespace

void collect_circle(const EntityGroups& groups, Rgb colour, Picture& picture) {
    const PlanOcs ocs = plane_of(groups, groups.number(30, 0.0));
    CircleShape circle;
    read_round(groups, ocs, circle.centre, circle.radius);
    if (circle.radius == 0.0) return;
    picture.extents.add_circle(circle.centre, circle.radius);
    picture.add(colour, circle);
}

void collect_arc(const EntityGroups& groups, Rgb colour, Picture& picture) {
    const PlanOcs ocs = plane_of(groups, groups.number(30, 0.0));
    ArcShape arc;
    read_round(groups, ocs, arc.centre, arc.radius);
    if (arc.radius == 0.0) return;
    double start = groups.number(50, 0.0);
    double end = groups.number(51, 360.0);
    if (ocs.mirrored()) {
        // The mirror turns the counter-clockwise run from start to end into
        // a clockwise one: read it the other way round.
        double mirrored_start = ocs.angle(end);
        end = ocs.angle(start);
        start = mirrored_start;
    }
    // An arc runs counter-clockwise from start to end; equal angles make a
    // whole circle.
    double sweep = std::fmod(end - start, 360.0);
    if (sweep <= 0.0) sweep += 360.0;
    arc.start = start;
    arc.sweep = sweep;
    picture.extents.add_arc(arc.centre, arc.radius, arc.start, arc.sweep);
    picture.add(colour, arc);
}

}  // namespace qrv::render
