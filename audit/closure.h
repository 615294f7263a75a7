// closure.h - whether each lot closes when walked with the bearings and
// distances written on the plan.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audit/check.h"

namespace qrv::audit {

struct ClosureRules {
    double precision = 10000.0;  // a lot passes with 1 : N, N at least this
    double tolerance = 0.0;      // or with a misclosure within this, drawing units
};

struct LotClosure {
    std::string entity;
    std::size_t sides = 0;
    std::size_t from_labels = 0;  // the rest come from the geometry
    std::size_t stale = 0;        // sides taken from a stale label
    double departures = 0.0;      // sums of d sin(bearing) and d cos(bearing)
    double latitudes = 0.0;
    double misclosure = 0.0;
    double misclosure_bearing = 0.0;  // degrees, from the start to where the walk ends
    double perimeter = 0.0;
    std::optional<double> precision;  // N of 1 : N; none when exact
    double area_labels = 0.0;         // of the walk, by coordinates
    double area_drawing = 0.0;        // of the polyline, arcs included
    bool passes = false;
};

// Metres per unit of a stored unit name (METER, LINK, FEET, or L and F),
// ignoring case; 1 for any other name.  Drawing units are metres.
double metres_per_unit(std::string_view unit);

// A bearing as labels write it (degrees, %%d, minutes, ', seconds, ") in
// decimal degrees; nullopt when it is not one.
std::optional<double> bearing_degrees(std::string_view text);

LotClosure close_lot(const Lot& lot, double metres_per_unit, const ClosureRules& rules);

}  // namespace qrv::audit
