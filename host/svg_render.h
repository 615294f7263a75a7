// svg_render.h - a picture of a drawing as SVG.
#pragma once

#include <filesystem>

#include "drawing.h"

namespace qrv {

// Writes the picture of the drawing as it is now; throws std::runtime_error
// when the file cannot be written, or when the drawing reaches so far that
// its numbers cannot be written (then no picture file is left).
void write_svg(const Drawing& drawing, const std::filesystem::path& file);

}  // namespace qrv
