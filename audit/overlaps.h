// overlaps.h - texts whose boxes overlap, each box estimated from the text's
// height, width factor, length and rotation.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "audit/labels.h"

namespace qrv::audit {

// Pairs (a, b) of indices with a < b, b in increasing order.
std::vector<std::pair<std::size_t, std::size_t>> overlapping_pairs(const std::vector<const Label*>& texts);

}  // namespace qrv::audit
