// real_text.h - a real as DXF files spell it: the shortest text that reads
// back as the same double, with a decimal point.
#pragma once

#include <cstddef>

namespace qrv::dxf {

// The longest text spell_real writes, and then some.
inline constexpr std::size_t kRealTextSize = 32;

// Writes the text into `out` (kRealTextSize characters); gives its length.
// Safe on several threads at once: each keeps its own recent spellings.
std::size_t spell_real(double value, char* out);

}  // namespace qrv::dxf
