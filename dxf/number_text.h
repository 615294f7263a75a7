// number_text.h - reading the numbers of a drawing's groups quickly.
#pragma once

#include <optional>
#include <string_view>

namespace qrv::dxf {

// A plain decimal ("123.456", "-0.5", "7"): an optional minus, digits and
// at most one point, nothing else.  Nearly every number in a drawing is
// one, and such a one whose digits make an integer of at most 2^53 with at
// most 22 decimals is read exactly by one division of two exact doubles,
// several times faster than the general reader.  nullopt for any other
// text, to be read by the general reader.
std::optional<double> plain_decimal(std::string_view text);

}  // namespace qrv::dxf
