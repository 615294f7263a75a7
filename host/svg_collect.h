// svg_collect.h - the shapes of a drawing's model space, read in one walk
// over its entities.
#pragma once

#include "host/drawing.h"
#include "host/svg_shapes.h"

namespace qrv::svg {

// Lines, lightweight and old-style polylines, circles, arcs and texts that
// are drawn (see entity_look); entities of other types are left out.
Picture collect_picture(const Drawing& drawing);

}  // namespace qrv::svg
