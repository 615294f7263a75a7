// dcl_parser.h - reads the definitions of a dialog definition file as written.
//
//   file       := { '@include' string | definition }
//   definition := name ':' name { ':' name } body
//   body       := '{' { name '=' value ';' | name ';' | [name] ':' name { ':' name } body } '}'
//   value      := string | number | name
//
// A ';' right after a closing brace is allowed and ignored, as many files
// written by hand have one.  Tiles nest at most kDclMaxDepth deep, and a
// file holds at most kDclMaxTiles tiles.
#pragma once

#include <string>
#include <string_view>

#include "host/dcl_model.h"

namespace qrv {

// Throws DclError naming the file and line of the first fault.
DclSource parse_dcl(std::string_view text, const std::string& file);

}  // namespace qrv
