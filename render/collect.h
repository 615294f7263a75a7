// collect.h - the shapes of a drawing's model space, read in one walk
// over its entities.
#pragma once

#include "dxf/drawing.h"
#include "render/shapes.h"

namespace qrv::render {

// Lines, lightweight and old-style polylines, circles, arcs and texts that
// are drawn (see entity_look); entities of other types are left out.
Picture collect_picture(const dxf::Drawing& drawing);

}  // namespace qrv::render
