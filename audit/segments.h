// segments.h - the straight segments that select-and-label labels, walked
// the way it walks lines, lightweight polylines and old-style polylines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dxf/drawing.h"

namespace qrv::audit {

// A vertex with its coordinates as the drawing spells them, so that a copy
// of it reaches the module as the very same numbers.
struct Vertex {
    double x = 0.0, y = 0.0;
    std::string x_text, y_text;
    double bulge = 0.0;  // of the segment to the next vertex (the labels ignore it)
};

// One entity's segments: between consecutive vertices.  The closing side of
// a closed polyline (last vertex back to the first) is not labelled by the
// module; it is kept apart as `closing`.
struct Path {
    dxf::RecordId entity = 0;
    std::string handle;
    std::vector<Vertex> vertices;
    bool closing = false;  // the side from the last vertex to the first exists
    // A lot: closed flag set, or the last vertex on the first.
    bool closed = false;
};

// The paths of the model- and paper-space lines and polylines that give
// segments, in database order.
std::vector<Path> read_paths(const dxf::Drawing& drawing);

// The entity's path; no vertices for an entity that gives no segment.
Path path_of(const dxf::Drawing& drawing, dxf::RecordId entity);

// Every entity (sub-entities included) in database order.
std::vector<dxf::RecordId> entity_ids(const dxf::Drawing& drawing);

}  // namespace qrv::audit
