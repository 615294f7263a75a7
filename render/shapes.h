// shapes.h - what a picture is made of: the drawable shapes collected
// from a drawing's entities, in drawing coordinates, in drawing order.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "render/colour.h"
#include "render/geometry.h"

namespace qrv::render {

struct LineShape {
    Point2 from, to;
};

struct PolylineVertex {
    Point2 at;
    double bulge = 0.0;  // of the segment to the next vertex
};
struct PolylineShape {
    std::vector<PolylineVertex> vertices;  // at least two
    bool closed = false;
};

struct CircleShape {
    Point2 centre;
    double radius = 0.0;
};

struct ArcShape {
    Point2 centre;
    double radius = 0.0;
    double start = 0.0;  // degrees, counter-clockwise from +x
    double sweep = 0.0;  // degrees, counter-clockwise, 0 < sweep <= 360
};

enum class TextAnchor { Start, Middle, End };

// A single-line text placed the way the CAD host places it: the glyphs'
// baseline runs from `at` along `rotation`, with the anchor and baseline
// shift that its justification asks for.
struct TextShape {
    Point2 at;
    double rotation = 0.0;  // degrees, counter-clockwise from +x
    double height = 0.0;    // height of capitals, drawing units
    double width_factor = 1.0;
    TextAnchor anchor = TextAnchor::Start;
    // How far the baseline lies below `at`, in drawing units across the
    // text (negative: above, for bottom-justified texts).
    double baseline_drop = 0.0;
    // For aligned and fitted texts: the length the text is squeezed or
    // stretched to, from `at`; 0 for texts of natural length.
    double fit_length = 0.0;
    bool backward = false;     // glyphs mirrored left to right
    bool upside_down = false;  // glyphs mirrored top to bottom
    std::string text;  // UTF-8, the host's control codes resolved
};

struct Shape {
    Rgb colour = 0;
    std::variant<LineShape, PolylineShape, CircleShape, ArcShape, TextShape> geometry;
};

struct Picture {
    std::vector<Shape> shapes;
    Extents extents;

    // Built in place: GCC's -O2 warns falsely about moving a freshly
    // made variant into the vector.
    template <class Geometry>
    void add(Rgb colour, Geometry&& geometry) {
        Shape& shape = shapes.emplace_back();
        shape.colour = colour;
        shape.geometry.emplace<std::decay_t<Geometry>>(std::forward<Geometry>(geometry));
    }
};

}  // namespace qrv::render
