// sysvars.h - system variables: the drawing's header variables as the host
// interface shows them, with DWGPREFIX and DWGNAME from the drawing's path.
#pragma once

#include <string>
#include <string_view>

#include "dxf/drawing.h"
#include "shell/host.h"

namespace qrv {

// The variable's value in `out` (a string value is malloc'ed, for the
// caller to free); RTERROR for a name the drawing does not know.
int get_sysvar(const dxf::Drawing& drawing, std::string_view name, resbuf* out);
// Sets a header variable; RTERROR with a reason for an unknown or
// read-only name, a value of the wrong type, or one the host refuses (a
// layer or text style that does not exist, a precision out of range).
int set_sysvar(dxf::Drawing& drawing, std::string_view name, const resbuf* value, std::string* why = nullptr);
// The same from the text typed after SETVAR: numbers as typed, angles in
// degrees, points as x,y[,z].
int set_sysvar_text(dxf::Drawing& drawing, std::string_view name, std::string_view text, std::string* why = nullptr);

// A text variable's value (CLAYER, TEXTSTYLE), or its default.
std::string sysvar_text(const dxf::Drawing& drawing, std::string_view name);

}  // namespace qrv
