// dcl_standard_tiles.h - the tiles every dialog definition file may use
// without defining them: the primitives the host draws itself (button,
// edit_box, row, ...) and the usual assemblies made of them (ok_cancel,
// spacer_1, errtile, ...).
#pragma once

#include <string_view>

#include "host/dialog/dcl_model.h"

namespace qrv {

// The host's own tiles, which no definition can be based on further down.
bool is_primitive_tile(std::string_view name);
// Primitives that hold other tiles (row, column, the radio clusters, ...).
bool is_cluster_tile(std::string_view kind);
// Clusters whose value is the key of their selected radio_button.
bool is_radio_cluster_tile(std::string_view kind);

// The assemblies, as definitions in the host's own DCL.
const DclSource& standard_tiles();

}  // namespace qrv
