// emit.h - the SVG document of a picture.
#pragma once

#include <ostream>
#include <string>

#include "render/shapes.h"
#include "render/view.h"

namespace qrv::render {

// The drawing lies in one group that flips y (the drawing's y points up),
// on a white background; texts are flipped back so that they read as in
// the drawing.
// Written in pieces as it grows, so that a big picture is never held whole.
void write_svg_document(const Picture& picture, const View& view, std::ostream& out);

// The document in parts, for pictures drawn a part at a time: the head (up
// to the drawing's group), the shapes of one part, and the tail.  The
// shapes go to `out`, and on to `file`, when given, whenever a megabyte is
// ready.
void write_svg_head(const View& view, std::string& out);
void write_svg_shapes(const Picture& picture, const View& view, std::string& out, std::ostream* file = nullptr);
void write_svg_tail(std::string& out);

}  // namespace qrv::render
