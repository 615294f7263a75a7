// picture.h - the drawing with every finding of its audit marked: a ring in
// the colour of its kind, and a legend beside the drawing.
#pragma once

#include <filesystem>

#include "audit/findings.h"
#include "dxf/drawing.h"

namespace qrv::audit {

// Rings are at least `ring_radius` across (and at least a 150th of the
// drawing).  Throws std::runtime_error when the file cannot be written.
void write_findings_svg(const dxf::Drawing& drawing, const Report& report, double ring_radius,
                        const std::filesystem::path& file);

}  // namespace qrv::audit
