// emit.h - the SVG document of a picture.
#pragma once

#include <ostream>

#include "render/shapes.h"
#include "render/view.h"

namespace qrv::render {

// The drawing lies in one group that flips y (the drawing's y points up),
// on a white background; texts are flipped back so that they read as in
// the drawing.
// Written in pieces as it grows, so that a big picture is never held whole.
void write_svg_document(const Picture& picture, const View& view, std::ostream& out);

}  // namespace qrv::render
