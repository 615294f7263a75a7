// entity_groups.h - DXF-form groups of the entities that the labelling
// tests draw: lines, lightweight polylines with bulges, old-style polylines
// with their vertices, circles.
#pragma once

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "dxf/drawing.h"

namespace qrv::test {

inline std::string dxf_number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

inline dxf::GroupList line_groups(double x1, double y1, double x2, double y2) {
    return {{0, "LINE"},  {8, "0"},
            {10, dxf_number(x1)}, {20, dxf_number(y1)}, {30, "0.0"},
            {11, dxf_number(x2)}, {21, dxf_number(y2)}, {31, "0.0"}};
}

// Vertices as (x, y, bulge); a bulge of 0 is left out, as drawing programs do.
inline dxf::GroupList lwpolyline_groups(const std::vector<std::tuple<double, double, double>>& vertices,
                                   bool closed = false) {
    dxf::GroupList groups{{0, "LWPOLYLINE"}, {8, "0"}, {90, std::to_string(vertices.size())}, {70, closed ? "1" : "0"}};
    for (const auto& [x, y, bulge] : vertices) {
        groups.push_back({10, dxf_number(x)});
        groups.push_back({20, dxf_number(y)});
        if (bulge != 0.0) groups.push_back({42, dxf_number(bulge)});
    }
    return groups;
}

inline dxf::GroupList circle_groups(double x, double y, double radius) {
    return {{0, "CIRCLE"}, {8, "0"}, {10, dxf_number(x)}, {20, dxf_number(y)}, {30, "0.0"},
            {40, dxf_number(radius)}};
}

// An old-style polyline: the header with its flags, one VERTEX per
// (x, y, vertex flags), and (unless told otherwise) the SEQEND.
inline std::vector<dxf::GroupList> polyline_groups(int flags, const std::vector<std::tuple<double, double, int>>& vertices,
                                              bool seqend = true) {
    std::vector<dxf::GroupList> entities{{{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"},
                                     {70, std::to_string(flags)}}};
    for (const auto& [x, y, vertex_flags] : vertices)
        entities.push_back({{0, "VERTEX"}, {8, "0"}, {10, dxf_number(x)}, {20, dxf_number(y)}, {30, "0.0"},
                            {70, std::to_string(vertex_flags)}});
    if (seqend) entities.push_back({{0, "SEQEND"}, {8, "0"}});
    return entities;
}

// Several entities drawn one after another.
inline std::vector<dxf::GroupList> drawn(std::vector<std::vector<dxf::GroupList>> parts) {
    std::vector<dxf::GroupList> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace qrv::test
