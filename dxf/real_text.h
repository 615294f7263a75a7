// real_text.h - a real as DXF files spell it: the shortest text that reads
// back as the same double, with a decimal point.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace qrv::dxf {

// The longest text spell_real writes, and then some.
inline constexpr std::size_t kRealTextSize = 32;

// Writes the text into `out` (kRealTextSize characters); gives its length.
// Safe on several threads at once: each keeps its own recent spellings.
std::size_t spell_real(double value, char* out);

// The number a plain decimal spells ("123.456", "-0.5", ".5", "5."; no
// blanks, no plus, no exponent), read exactly: the double std::from_chars
// gives.  Nullopt for any other text, and for one of more than 19 digits,
// more than 22 places or a mantissa beyond 2^53, which the caller reads
// the general way.
std::optional<double> plain_decimal(std::string_view text);

}  // namespace qrv::dxf
