// new_drawing.h - the file a new drawing starts from.
#pragma once

#include <string>

namespace qrv::dxf {

// An AC1015 (R2000) DXF file: the usual header, the standard tables with
// layer 0 and text style Standard, the two spaces and the root dictionary.
std::string new_drawing_text();

}  // namespace qrv::dxf
