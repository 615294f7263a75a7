/*
 * Walks around a lot by the bearings and distances its labels state and measures how far the end
 * of the walk misses the start. A side whose label lacks either part is walked as drawn. close_lot
 * gathers the perimeter, the misclosure and two areas, one from the walk and one from the drawn
 * vertices with their arcs, and judges the result by the given rules.
 */
#include "audit/closure.h"

#include <cmath>
#include <numbers>
#include <cstdlib>

#include "audit/labels.h"
#include "render/groups.h"

namespace qrv::audit {

namespace {

// Below this share of the perimeter a misclosure is none at all.
constexpr double kExact = 1e-9;

// fmod keeps the sign of its argument, so -90 stays -90 and becomes 270 here.
double whole_circle(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The area between a chord and its arc, signed as the bulge (positive: the
// arc runs counter-clockwise, to the right of the chord).
double bulge_area(const Vertex& a, const Vertex& b) {
    if (a.bulge == 0.0) return 0.0;
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    const double angle = 4.0 * std::atan(std::abs(a.bulge));
    const double radius = chord / (2.0 * std::sin(angle / 2.0));
    const double area = radius * radius * (angle - std::sin(angle)) / 2.0;
    return a.bulge > 0 ? area : -area;
}

}  // namespace

// Other names, the empty one included, count as metres and leave distances unscaled.
double metres_per_unit(std::string_view unit) {
    const std::string name = render::folded_name(unit);
    if (name == "l" || name == "link") return 0.201168;
    if (name == "f" || name == "feet") return 0.3048;
    return 1.0;
}

// For 45%%d30'15" the marks are at 2 and 7; skipping the three characters of %%d leaves 30 as
// minutes, and the sum is 45 + 0.5 + 0.0042 degrees.
std::optional<double> bearing_degrees(std::string_view text) {
    const std::string bearing = read_label_text(text).bearing;
    if (bearing.empty()) return std::nullopt;
    const std::size_t degree = bearing.find("%%");
    const std::size_t minute = bearing.find('\'');
    const double d = std::strtod(bearing.substr(0, degree).c_str(), nullptr);
    const double m = std::strtod(bearing.substr(degree + 3, minute - degree - 3).c_str(), nullptr);
    const double s = std::strtod(bearing.substr(minute + 1).c_str(), nullptr);
    return d + m / 60.0 + s / 3600.0;
}

LotClosure close_lot(const Lot& lot, double unit, const ClosureRules& rules) {
    LotClosure closure;
    closure.entity = lot.entity;
    closure.sides = lot.sides.size();
    double x = 0.0, y = 0.0, twice_walk = 0.0, twice_drawn = 0.0;
    for (std::size_t k = 0; k < lot.sides.size(); ++k) {
        const Vertex& a = lot.vertices[k];
        const Vertex& b = lot.vertices[(k + 1) % lot.vertices.size()];
        const double drawn_bearing = whole_circle(std::atan2(b.x - a.x, b.y - a.y) * 180.0 / std::numbers::pi);
        double bearing = drawn_bearing, distance = std::hypot(b.x - a.x, b.y - a.y);
        const SideLabel& side = lot.sides[k];
        const std::optional<double> written = bearing_degrees(side.bearing);
        if (written && !side.distance.empty()) {
            bearing = *written;
            distance = std::strtod(side.distance.c_str(), nullptr) * unit;
            // A label read from the other end (the neighbouring lot's side,
            // drawn the other way round).
            const double turn = std::abs(whole_circle(bearing - drawn_bearing + 180.0) - 180.0);
            if (turn > 90.0) bearing = whole_circle(bearing + 180.0);
            ++closure.from_labels;
            if (side.stale) ++closure.stale;
        }
        const double dx = distance * std::sin(radians(bearing)), dy = distance * std::cos(radians(bearing));
        twice_walk += x * (y + dy) - (x + dx) * y;
        x += dx, y += dy;
        closure.perimeter += distance;
        twice_drawn += a.x * b.y - b.x * a.y + 2.0 * bulge_area(a, b);
    }
    closure.departures = x, closure.latitudes = y;
    closure.misclosure = std::hypot(x, y);
    closure.misclosure_bearing =
        closure.misclosure == 0.0 ? 0.0 : whole_circle(std::atan2(x, y) * 180.0 / std::numbers::pi);
    closure.area_labels = std::abs(twice_walk) / 2.0;
    closure.area_drawing = std::abs(twice_drawn) / 2.0;
    // With a perimeter of 400, a misclosure of 0.02 gives a precision of 20000; one below
    // 0.0000004 leaves it unset, which passes.
    if (closure.misclosure >= kExact * closure.perimeter) closure.precision = closure.perimeter / closure.misclosure;
    closure.passes = !closure.precision || *closure.precision >= rules.precision ||
                     closure.misclosure <= rules.tolerance;
    return closure;
}

}  // namespace qrv::audit
