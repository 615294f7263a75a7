// dcl_resolver.h - turns the definitions of a file into resolved dialogs.
//
// A tile inherits the attributes of the tiles it is based on, left to right
// (the first that sets an attribute wins), and its own attributes replace
// inherited ones.  A tile without children of its own takes those of its
// base (an assembly such as ok_cancel).  Names are looked up in the file,
// then in the files it includes, then among the standard tiles.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "host/dialog/dcl_model.h"

namespace qrv {

// Reads, parses and resolves a file with the files it includes (paths
// relative to the including file).  Throws DclError naming the file and
// line of the first fault.
DclFile load_dcl_file(const std::filesystem::path& path);

// The same for text already in memory (file names the text in messages;
// includes are looked up beside it).
DclFile load_dcl_text(std::string_view text, const std::string& file);

}  // namespace qrv
