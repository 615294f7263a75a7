// point_input.h - one pick of a point, or a typed reply instead.
#pragma once

#include <cstddef>

#include "shell/host.h"

// Size of the reply buffers the commands pass.
constexpr std::size_t kReplySize = 255;

// Asks for a point with the prompt (followed by "<default>:" when the
// default keyword is not empty); a rubber band runs from base when it is
// not null.  1: a point was picked; it is in point and reply holds the
// default keyword.  2: a text was typed instead; reply holds it, point is
// the origin.  An empty reply (Enter, and Esc) becomes the default keyword,
// or "X" when there is none, so that it ends a pick chain.
int get_point_or_keyword(const char *prompt, const char *default_keyword, const ads_real *base, char *reply,
                         std::size_t reply_size, ads_point point);
