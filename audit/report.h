// report.h - an audit's findings as lines for the terminal and as JSON.
#pragma once

#include <ostream>
#include <string>

#include "audit/findings.h"

namespace qrv::audit {

// Where the settings came from, one line.
std::string settings_line(const Report& report);
// One line per finding.
void write_findings(const Report& report, std::ostream& out);
// The count of each kind, one line.
std::string summary_line(const Report& report);
void write_json(const Report& report, std::ostream& out);

// A text as a JSON string, quotes included.
std::string json_text(std::string_view text);

}  // namespace qrv::audit
