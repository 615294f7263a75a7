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

void group_by_kind(std::vector<Finding>& findings) {
    // A move each: a stable sort of the hundred thousand overlaps of a
    // large drawing moved each of them many times, strings and all.
    std::array<std::size_t, kKinds + 1> starts{};
    for (const Finding& f : findings) ++starts[std::size_t(f.kind) + 1];
    for (std::size_t k = 0; k < kKinds; ++k) starts[k + 1] += starts[k];
    std::vector<Finding> grouped(findings.size());
    for (Finding& f : findings) grouped[starts[std::size_t(f.kind)]++] = std::move(f);
    findings = std::move(grouped);
}

}  // namespace qrv::audit
