// segments.h - the straight segments that select-and-label labels, walked
// the way it walks lines, lightweight polylines and old-style polylines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/drawing.h"

namespace qrv::audit {

// A vertex with its coordinates as the drawing spells them, so that a copy
// of it reaches the module as the very same numbers.
struct Vertex {
    double x = 0.0, y = 0.0;
    std::string x_text, y_text;
};

// One entity's segments: between consecutive vertices.  The closing side of
// a closed polyline (last vertex back to the first) is not labelled by the
// module; it is kept apart as `closing`.
struct Path {
    RecordId entity = 0;
    std::string handle;
    std::vector<Vertex> vertices;
    bool closing = false;  // the side from the last vertex to the first exists
};

// Model- and paper-space lines and polylines in database order.
// `visit(const Path&)` is called for each entity that gives segments.
template <class Visit>
void walk_paths(const Drawing& drawing, Visit visit);

// The entity's path; empty vertices for an entity that gives no segment.
// `next` is set to the entity after the entity's last sub-entity.
Path path_of(const Drawing& drawing, RecordId entity, std::optional<RecordId>& next);

template <class Visit>
void walk_paths(const Drawing& drawing, Visit visit) {
    std::optional<RecordId> next;
    for (auto id = drawing.first_entity(); id; id = next) {
        Path path = path_of(drawing, *id, next);
        if (path.vertices.size() >= 2) visit(path);
    }
}

}  // namespace qrv::audit
