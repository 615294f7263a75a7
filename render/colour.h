// colour.h - the CAD host's 256 indexed colours (ACI) as RGB for a
// picture on a light background.
#pragma once

#include <cstdint>
#include <string>

namespace qrv::render {

using Rgb = std::uint32_t;  // 0xRRGGBB

constexpr int kByBlock = 0;
constexpr int kByLayer = 256;
constexpr int kForeground = 7;  // white on the host's dark screen, black on paper

// The colour of ACI index 1..255.  Index 7 is the foreground colour and is
// given dark, since our pictures have a light background; indices outside
// 1..255 (BYBLOCK, BYLAYER, junk) give the foreground colour too.
Rgb aci_colour(int index);

// "#rrggbb"
std::string css_colour(Rgb colour);

}  // namespace qrv::render
