#include "audit/findings.h"

#include <algorithm>

namespace qrv::audit {

std::size_t Report::count(Kind kind) const {
    return std::size_t(
        std::count_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.kind == kind; }));
}

bool Report::has_errors() const {
    return std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return is_error(f.kind); });
}

bool Report::has_warnings() const {
    return std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return !is_error(f.kind); });
}

}  // namespace qrv::audit
