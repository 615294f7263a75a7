// closure_picture.h - the drawing with each lot shaded by whether it closes
// and its precision written inside it.
#pragma once

#include <filesystem>
#include <vector>

#include "audit/check.h"
#include "audit/closure.h"
#include "dxf/drawing.h"

namespace qrv::audit {

// `lots` and `closures` run in step.  Throws std::runtime_error when the
// file cannot be written.
void write_closure_svg(const dxf::Drawing& drawing, const std::vector<Lot>& lots, const std::vector<LotClosure>& closures,
                       const std::filesystem::path& file);

}  // namespace qrv::audit
