// view.h - the region of the drawing plane a picture shows and its size
// on screen.
#pragma once

#include "render/geometry.h"

namespace qrv::render {

struct View {
    // Subtracted from every coordinate written.  Viewers hold SVG numbers as
    // single floats, which at survey coordinates (hundreds of kilometres)
    // are too coarse for labels a few units high: far from the drawing's
    // zero the picture is drawn relative to the corner of its extents.
    Point2 origin;
    // The viewBox, in picture units: x right and y down, so the drawing's
    // y is negated (the picture flips it back with a transform).
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
    // Size on screen, in pixels.
    double pixel_width = 0.0, pixel_height = 0.0;
    // One pixel in picture units: the width of every line.
    double pixel = 0.0;
    // Decimals written for lengths and coordinates: a ten-millionth of the
    // view, far finer than any screen, and short, exact-looking numbers.
    int places = 0;
};

// Decimals for angles (degrees) and scale factors.
constexpr int kAnglePlaces = 6;

// Beyond this distance from zero, coordinates are written relative to the
// origin (a single float's step there is about a thousandth of a unit).
constexpr double kShiftBeyond = 1.0e4;
// The margin around the extents, as a fraction of their larger side.
constexpr double kMargin = 0.05;
// The picture fits inside this many pixels.
constexpr double kMaxPixelWidth = 1200.0;
constexpr double kMaxPixelHeight = 900.0;

// The view of the extents with a small margin; an empty drawing gets a
// square view of nothing.
View fit_view(const Extents& extents);

}  // namespace qrv::render
