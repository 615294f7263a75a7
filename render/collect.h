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
// that keep each polyline whole, and the shapes of one run.
std::vector<dxf::RecordId> model_space_entities(const dxf::Drawing& drawing);
std::vector<std::span<const dxf::RecordId>> picture_parts(const dxf::Drawing& drawing,
                                                          std::span<const dxf::RecordId> ids, std::size_t size);
Picture collect_picture(const dxf::Drawing& drawing, const DrawingTables& tables, std::span<const dxf::RecordId> ids);

}  // namespace qrv::render
