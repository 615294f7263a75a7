// entities.h - the shapes of one entity, per entity type, added to a
// picture with their extents.  Entities come in DXF form (angles in degrees).
#pragma once

#include <vector>

#include "dxf/drawing.h"
#include "render/groups.h"
#include "render/shapes.h"
#include "render/tables.h"

namespace qrv::render {

// How an entity is drawn: whether at all, and in which colour.
struct EntityLook {
    bool drawn = true;
    Rgb colour = 0;
};
// Entities of paper space, invisible ones and those on layers that are off
// or frozen are not drawn; BYLAYER takes the layer's colour and BYBLOCK
// (outside any block) the foreground colour.
EntityLook entity_look(const EntityGroups& groups, const DrawingTables& tables);

void collect_line(const EntityGroups& groups, Rgb colour, Picture& picture);
void collect_lwpolyline(const EntityGroups& groups, Rgb colour, Picture& picture);
void collect_circle(const EntityGroups& groups, Rgb colour, Picture& picture);
void collect_arc(const EntityGroups& groups, Rgb colour, Picture& picture);
void collect_text(const EntityGroups& groups, Rgb colour, const DrawingTables& tables, Picture& picture);

// An old-style POLYLINE arrives as its header, its VERTEX entities and a
// SEQEND; the header decides whether and how the whole is drawn.
class PolylineBuilder {
public:
    void start(const EntityGroups& header, EntityLook look);
    void add_vertex(const EntityGroups& vertex);
    // Adds the polyline to the picture (when there is one to draw) and
    // forgets it.
    void finish(Picture& picture);
    bool open() const { return open_; }

private:
    bool open_ = false;
    bool drawn_ = false;
    bool three_d_ = false;
    bool closed_ = false;
    bool spline_fit_ = false;
    Rgb colour_ = 0;
    PlanOcs plane_;
    std::vector<PolylineVertex> vertices_;
};

// Adds the polyline shape for vertices in drawing coordinates.
void add_polyline(std::vector<PolylineVertex> vertices, bool closed, Rgb colour, Picture& picture);

}  // namespace qrv::render
