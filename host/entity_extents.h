// entity_extents.h - the plan geometry of an entity, as the host needs it to
// find what the user points at and what lies in a window.
//
// An entity's shape is a few straight pieces and circular arcs in plan (x, y
// of the world; z plays no part).  The shapes are what the user sees on the
// screen, so they follow the entity's own coordinate system where it has one
// (a plan seen from below mirrors x), a polyline's bulges become arcs, and a
// text is an approximate box around its characters.  Types whose geometry is
// not known here give an empty shape: they can still be selected by ALL, by
// handle or as the last entity, but never by a pick or a window.
#pragma once

#include <optional>
#include <vector>

#include "dxf/drawing.h"

namespace qrv {

struct PlanPoint {
    double x = 0;
    double y = 0;
};

struct PlanBox {
    double min_x = 0;
    double min_y = 0;
    double max_x = 0;
    double max_y = 0;

    // The box spanned by two corners given in any order.
    static PlanBox spanned(PlanPoint a, PlanPoint b);
    bool contains(PlanPoint p) const;
    bool contains(const PlanBox& inner) const;
    void include(PlanPoint p);
    void include(const PlanBox& other);
};

struct PlanSegment {
    PlanPoint a;
    PlanPoint b;
};

// A circular arc running counter-clockwise from `start` through `sweep`
// (radians, 0 < sweep <= 2 pi; a full circle has sweep 2 pi).
struct PlanArc {
    PlanPoint centre;
    double radius = 0;
    double start = 0;
    double sweep = 0;

    PlanPoint point_at(double angle) const;
    bool covers(double angle) const;
};

struct PlanShape {
    std::vector<PlanSegment> segments;
    std::vector<PlanArc> arcs;
    // The segments close around an area that a pick anywhere inside hits
    // (a text's box).
    bool filled = false;

    bool empty() const { return segments.empty() && arcs.empty(); }
};

// The shape of the entity `id` of the drawing.  A POLYLINE brings along the
// VERTEX records that follow it; the cost is that of the entity's own
// groups, whatever the size of the drawing.
PlanShape plan_shape(const dxf::Drawing& drawing, dxf::RecordId id);

// Plan distance from p to the nearest point of the shape; infinity when empty.
double distance_to(const PlanShape& shape, PlanPoint p);
// The smallest box holding the shape; nullopt when empty.
std::optional<PlanBox> bounds(const PlanShape& shape);
// True when the whole shape lies in the box (a window selection).
bool lies_inside(const PlanShape& shape, const PlanBox& box);
// True when some point of the shape lies in the box (a crossing selection).
bool meets(const PlanShape& shape, const PlanBox& box);
// A point on the shape (a line's start, a circle's point at angle 0, ...).
std::optional<PlanPoint> first_point(const PlanShape& shape);

}  // namespace qrv
