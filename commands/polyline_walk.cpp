#include "commands/polyline_walk.h"

#include "commands/entity_lists.h"
#include "commands/entity_plane.h"
#include "output/string_helpers.h"

namespace {

// Old-style polyline vertex flags (group 70) that decide the walk.
constexpr int kPlainVertex = 0;
constexpr int kSplineFrame = 16;  // the first vertex of a spline-fitted polyline
constexpr int kSplineFit = 8;     // a vertex made by the spline fitting

void flat_point(const struct resbuf *item, ads_point out) {
    out[0] = item->resval.rpoint[0];
    out[1] = item->resval.rpoint[1];
    out[2] = 0.0;
}

// A vertex of a polyline's plane, in world coordinates with z = 0.
void vertex_point(const struct EntityPlane *plane, const struct resbuf *item, ads_point out) {
    plane_to_world(plane, item->resval.rpoint[0], item->resval.rpoint[1], out);
}

// The point of the list's first group `code`; false when it has none.
bool group_point(const struct resbuf *list, int code, ads_point out) {
    const struct resbuf *item = find_group(list, code);
    if (item == nullptr) return false;
    flat_point(item, out);
    return true;
}

double real_group(const struct resbuf *list, int code) {
    const struct resbuf *item = find_group(list, code);
    return item != nullptr ? item->resval.rreal : 0.0;
}

int vertex_flags(const struct resbuf *list) {
    const struct resbuf *item = find_group(list, 70);
    return item != nullptr ? item->resval.rint : 0;
}

// Moves `entity` on to the next one and gives its list while it is a VERTEX;
// null at the SEQEND, and wherever else the vertices stop, so that a
// polyline cut short never takes in the entities after it.
struct resbuf *next_vertex(ads_name entity) {
    ads_name next;
    if (acdbEntNext(entity, next) != RTNORM) return nullptr;
    entity[0] = next[0];
    entity[1] = next[1];
    struct resbuf *list = acdbEntGet(entity);
    if (list == nullptr) return nullptr;
    const char *type = group_text(list, 0);
    if (type == nullptr || !str_equal_nocase(type, "VERTEX")) {
        acutRelRb(list);
        return nullptr;
    }
    return list;
}

// Labels from vertex to vertex; with only_fitted, vertices other than those
// of the spline fitting are passed over.
void walk_vertices(ads_name entity, const struct EntityPlane *plane, bool have_previous, ads_point previous,
                   bool only_fitted, SegmentSink segment) {
    while (struct resbuf *list = next_vertex(entity)) {
        ads_point point;
        const struct resbuf *at = find_group(list, 10);
        bool used = (!only_fitted || vertex_flags(list) == kSplineFit) && at != nullptr;
        if (used) vertex_point(plane, at, point);
        acutRelRb(list);
        if (!used) continue;
        if (have_previous) segment(previous, point);
        previous[0] = point[0];
        previous[1] = point[1];
        previous[2] = 0.0;
        have_previous = true;
    }
}

}  // namespace

void walk_line(const struct resbuf *list, SegmentSink segment) {
    ads_point start, end;
    if (group_point(list, 10, start) && group_point(list, 11, end)) segment(start, end);
}

void walk_lwpolyline(const struct resbuf *list, SegmentSink segment) {
    const struct resbuf *count = find_group(list, 90);
    const struct resbuf *vertex = find_group(list, 10);
    if (count == nullptr || vertex == nullptr) return;
    struct EntityPlane plane;
    entity_plane(list, real_group(list, 38), &plane);
    ads_point previous;
    vertex_point(&plane, vertex, previous);
    for (int32_t k = 2; k <= count->resval.rlong; ++k) {
        vertex = find_group(vertex->rbnext, 10);
        if (vertex == nullptr) return;
        ads_point point;
        vertex_point(&plane, vertex, point);
        segment(previous, point);
        previous[0] = point[0];
        previous[1] = point[1];
    }
}

void walk_polyline(const ads_name header, SegmentSink segment) {
    // The header gives the plane of the vertices: its extrusion, and its
    // elevation as the z of its point.
    struct EntityPlane plane;
    struct resbuf *head = acdbEntGet(header);
    const struct resbuf *origin = find_group(head, 10);
    entity_plane(head, origin != nullptr ? origin->resval.rpoint[2] : 0.0, &plane);
    acutRelRb(head);

    ads_name entity = {header[0], header[1]};
    struct resbuf *first = next_vertex(entity);
    if (first == nullptr) return;
    int flags = vertex_flags(first);
    ads_point previous = {0.0, 0.0, 0.0};
    const struct resbuf *at = find_group(first, 10);
    bool have_first = at != nullptr;
    if (have_first) vertex_point(&plane, at, previous);
    acutRelRb(first);
    if (flags == kPlainVertex)
        walk_vertices(entity, &plane, have_first, previous, false, segment);
    else if (flags == kSplineFrame)
        walk_vertices(entity, &plane, false, previous, true, segment);
}
