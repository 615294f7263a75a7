// text_place.h - where a TEXT entity's glyphs go, as the CAD host places
// them, and the room they take.
#pragma once

#include "dxf/drawing.h"
#include "render/groups.h"
#include "render/geometry.h"
#include "render/shapes.h"
#include "render/tables.h"

namespace qrv::render {

// Metrics of the picture's font, as fractions of the text height (the
// height of capitals, which is what the host's text height measures).
constexpr double kFontSizePerHeight = 1.0 / 0.72;  // a sans-serif's capitals are 0.72 em
constexpr double kDescentPerHeight = 0.3;  // how far descenders reach below the baseline
constexpr double kAdvancePerHeight = 0.8;  // width of a typical character (digits mostly)

// The placed text of a TEXT entity (group 72 horizontal and 73 vertical
// justification: left/baseline texts sit on group 10, all others on group
// 11; aligned and fitted texts run from 10 to 11).
TextShape place_text(const EntityGroups& groups, const DrawingTables& tables);

// The text's box, estimated from the font metrics above.
void add_text_extents(const TextShape& text, Extents& extents);

}  // namespace qrv::render
