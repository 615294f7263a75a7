// closure_report.h - lot closures as lines for the terminal and as JSON.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "audit/closure.h"

namespace qrv::audit {

std::string closure_line(const LotClosure& lot);
// Lots, passed, failed, the worst precision.
std::string closure_summary(const std::vector<LotClosure>& lots);
// "1:12345", or "exact".
std::string precision_text(const LotClosure& lot);
void write_closure_json(const std::filesystem::path& drawing, const ClosureRules& rules,
                        const std::vector<LotClosure>& lots, std::ostream& out);

}  // namespace qrv::audit
