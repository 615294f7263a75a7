// dxf_defaults.h - what every drawing of the real host has, whatever its
// file held.
#pragma once

#include "dxf/drawing.h"

namespace qrv::dxf {

// Adds the linetype Continuous, layer 0, the text style Standard and the
// application ACAD where the drawing lacks them, each in the form of the
// drawing's version.  (The header variables the host reads have defaults
// of their own; see sysvars.)
void supply_defaults(Drawing& drawing);

}  // namespace qrv::dxf
