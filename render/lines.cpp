// Straight and bulged geometry: LINE, LWPOLYLINE and old-style POLYLINE.
#include <cmath>
#include <utility>

#include "render/entities.h"
#include "render/groups.h"

namespace qrv::render {
namespace {

constexpr int kClosedFlag = 1;
constexpr int kSplineFitFlag = 4;
constexpr int k3dPolylineFlag = 8;
constexpr int kMeshFlags = 16 | 64;  // polygon and polyface meshes
constexpr int kFrameVertexFlag = 16;  // a spline's control point, not on the curve

}  // namespace

void collect_line(const EntityGroups& groups, Rgb colour, Picture& picture) {
    LineShape line;
    line.from = {groups.number(10, 0.0), groups.number(20, 0.0)};
    line.to = {groups.number(11, 0.0), groups.number(21, 0.0)};
    picture.extents.add(line.from);
    picture.extents.add(line.to);
    picture.add(colour, line);
}

void add_polyline(std::vector<PolylineVertex> vertices, bool closed, Rgb colour, Picture& picture) {
    if (vertices.size() < 2) return;
    const std::size_t segments = closed ? vertices.size() : vertices.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const PolylineVertex& from = vertices[i];
        const PolylineVertex& to = vertices[(i + 1) % vertices.size()];
        picture.extents.add(from.at);
        if (std::abs(from.bulge) > kStraightBulge) {
            BulgeArc arc = bulge_arc(from.at, to.at, from.bulge);
            picture.extents.add_arc(arc.centre, arc.radius, arc.start, arc.sweep);
        }
    }
    picture.extents.add(vertices.back().at);
    picture.add(colour, PolylineShape{std::move(vertices), closed});
}

void collect_lwpolyline(const EntityGroups& groups, Rgb colour, Picture& picture) {
    const PlanOcs ocs = plane_of(groups, groups.number(38, 0.0));
    std::vector<PolylineVertex> vertices;
    // A vertex is its 10 and 20 groups; a 42 that follows before the next
    // 10 is the bulge of the segment that starts there.
    for (const dxf::Group& group : groups.list()) {
        if (group.code == 10) {
            vertices.push_back({{parse_number(group.value).value_or(0.0), 0.0}, 0.0});
        } else if (vertices.empty()) {
            continue;
        } else if (group.code == 20) {
            vertices.back().at.y = parse_number(group.value).value_or(0.0);
        } else if (group.code == 42) {
            vertices.back().bulge = parse_number(group.value).value_or(0.0);
        }
    }
    for (PolylineVertex& vertex : vertices) {
        vertex.at = ocs.point(vertex.at.x, vertex.at.y);
        vertex.bulge = ocs.turn(vertex.bulge);
    }
    const bool closed = (groups.integer(70, 0) & kClosedFlag) != 0;
    add_polyline(std::move(vertices), closed, colour, picture);
}

void PolylineBuilder::start(const EntityGroups& header, EntityLook look) {
    const int flags = header.integer(70, 0);
    open_ = true;
    // Meshes are surfaces, not outlines: a plan picture leaves them out.
    drawn_ = look.drawn && (flags & kMeshFlags) == 0;
    three_d_ = (flags & k3dPolylineFlag) != 0;
    closed_ = (flags & kClosedFlag) != 0;
    spline_fit_ = (flags & kSplineFitFlag) != 0;
    colour_ = look.colour;
    plane_ = plane_of(header, header.number(30, 0.0));
    vertices_.clear();
}

void PolylineBuilder::add_vertex(const EntityGroups& vertex) {
    if (!open_ || !drawn_) return;
    if (spline_fit_ && (vertex.integer(70, 0) & kFrameVertexFlag) != 0) return;
    // 2-D polylines lie in their object coordinate system; 3-D ones in world
    // coordinates.
    const PlanOcs ocs = three_d_ ? PlanOcs() : plane_;
    PolylineVertex added;
    added.at = ocs.point(vertex.number(10, 0.0), vertex.number(20, 0.0));
    added.bulge = three_d_ ? 0.0 : ocs.turn(vertex.number(42, 0.0));
    vertices_.push_back(added);
}

void PolylineBuilder::finish(Picture& picture) {
    if (open_ && drawn_) add_polyline(std::move(vertices_), closed_, colour_, picture);
    open_ = false;
    vertices_.clear();
}

}  // namespace qrv::render
