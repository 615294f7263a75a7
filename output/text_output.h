// text_output.h - TEXT entities, right-justified texts, and small host wrappers.
//
// Rotations are bearing-like degrees: 0 reads northwards, 90 eastwards.
#pragma once

#include <cstddef>

#include "shell/host.h"

// Justification codes (group 72) the module uses.
constexpr int JUSTIFY_CENTER = 1;
constexpr int JUSTIFY_MIDDLE = 4;

// mode 1: a TEXT entity made directly; mode 0: through the TEXT command.
// RTNORM, RTERROR when the entity was not made, 0 when the current layer
// could not be read (mode 0).
int make_text(int justification, const ads_point point, double height, double width, double rotation,
              const char *layer, const char *text, int mode);
// A right-justified text through the TEXT command on layer (made when
// missing); the current layer is restored.  RTNORM; 0 when CLAYER cannot be
// read; RTERROR when the point, height or rotation cannot be written.
int make_text_right(const ads_point point, double height, double rotation, const char *layer, const char *text);
// Width factor of the current text style (1.0 when it cannot be found);
// alerts when the style has a fixed height.
double text_style_width();
// 1 with the string value of the system variable copied into out; 0 with out untouched.
int get_string_var(const char *name, char *out, std::size_t size);
// Always 1.
int set_current_layer(const char *name);
void alert_two_lines(const char *first, const char *second);
