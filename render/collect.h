// collect.h - the shapes of a drawing's model space, read in one walk
// over its entities.
#pragma once

#include <span>
#include <vector>

#include "dxf/drawing.h"
#include "render/shapes.h"
#include "render/tables.h"

namespace qrv::render {

// Lines, lightweight and old-style polylines, circles, arcs and texts that
// are drawn (see entity_look); entities of other types are left out.
Picture collect_picture(const dxf::Drawing& drawing);

// The same in parts, for drawing a large picture on several threads: the
// entities of model space in drawing order, cut into runs of about `size`
// that keep each polyline whole (a run is its first entity and how many
// follow in drawing order, so that the ids of all are never held at once),
// and the shapes of some entities.
struct EntityRun {
    dxf::RecordId first = 0;
    std::size_t count = 0;
};
std::vector<dxf::RecordId> model_space_entities(const dxf::Drawing& drawing);
std::vector<EntityRun> picture_parts(const dxf::Drawing& drawing, std::size_t size);
std::vector<dxf::RecordId> run_entities(const dxf::Drawing& drawing, const EntityRun& run);
Picture collect_picture(const dxf::Drawing& drawing, const DrawingTables& tables, std::span<const dxf::RecordId> ids);

}  // namespace qrv::render
