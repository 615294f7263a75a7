// input_answers.h - how the host reads a typed answer at a point or object
// prompt: the point forms, and replies to keywords or arbitrary text.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "host/blanks.h"
#include "host/input_state.h"

namespace qrv {

using Point3 = std::array<double, 3>;

// How typed angles are measured: from ANGBASE (radians, counter-clockwise
// from +x), turning clockwise when ANGDIR is 1.
struct AngleConvention {
    double base = 0;
    bool clockwise = false;
};
// The convention of the current drawing, read through its system variables.
AngleConvention current_angle_convention();

// The point an answer names, or nullopt when it names none:
//   x,y  x,y,z          absolute (z 0 when not given)
//   @dx,dy  @dx,dy,dz   relative to `last`
//   @dist<angle         polar from `last`; dist<angle polar from the origin
//   @                   `last` itself
// Angles are in degrees, read with `angles`.  Blanks around the answer and
// around each number are allowed.
std::optional<Point3> parse_point_answer(std::string_view text, const Point3& last, const AngleConvention& angles);

// The reply text that a typed answer which is no point gives under the
// acedInitGet options: the keyword it names (in full, as set up), else the
// text itself when arbitrary text is allowed; nullopt when it is refused.
std::optional<std::string> reply_for(const InitGet& options, std::string_view text);

// Keywords as acedInitGet receives them: words separated by blanks.
InitGet parse_init_get(int control, const char* keywords);

}  // namespace qrv
