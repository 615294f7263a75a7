// form.h - a running dialog shown on the terminal as a form.
#pragma once

#include <string>

namespace qrv {

class Dialog;

// The title and one line per keyed tile: key, kind, label, value (with the
// entries of a list) and whether it is disabled; then how to answer.
std::string render_form(const Dialog& dialog);

}  // namespace qrv
