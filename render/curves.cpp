// Round geometry: CIRCLE and ARC.
#include <cmath>

#include "render/entities.h"
#include "render/groups.h"

namespace qrv::render {

void collect_circle(const EntityGroups& groups, Rgb colour, Picture& picture) {
    const PlanOcs ocs = plane_of(groups, groups.number(30, 0.0));
    CircleShape circle;
    circle.centre = ocs.point(groups.number(10, 0.0), groups.number(20, 0.0));
    circle.radius = std::fabs(groups.number(40, 0.0));
    if (circle.radius == 0.0) return;
    picture.extents.add_circle(circle.centre, circle.radius);
    picture.add(colour, circle);
}

void collect_arc(const EntityGroups& groups, Rgb colour, Picture& picture) {
    const PlanOcs ocs = plane_of(groups, groups.number(30, 0.0));
    ArcShape arc;
    arc.centre = ocs.point(groups.number(10, 0.0), groups.number(20, 0.0));
    arc.radius = std::fabs(groups.number(40, 0.0));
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
