/*
 * Works out the window, pixel size and number precision of a picture from the extents of its
 * shapes. Empty extents give a square from 0 to 100.
 */
#include "host/svg_view.h"

#include <algorithm>
#include <cmath>

namespace qrv::svg {

View fit_view(const Extents& extents) {
    View view;
    Point2 low{0.0, 0.0};
    Point2 high{100.0, 100.0};
    if (!extents.empty()) {
        low = extents.min();
        high = extents.max();
        const double farthest = std::max({std::fabs(low.x), std::fabs(low.y), std::fabs(high.x), std::fabs(high.y)});
        // Far from zero, coordinates are taken relative to a whole-number origin near the low
        // corner, which keeps them small.
        if (farthest > kShiftBeyond) view.origin = {std::floor(low.x), std::floor(low.y)};
    }
    double span = std::max(high.x - low.x, high.y - low.y);
    if (!(span > 0.0)) span = 1.0;  // a single point
    const double margin = span * kMargin;

    view.x = low.x - view.origin.x - margin;
    // SVG's y axis points down, so the top edge is the negated high y: with y from 0 to 100 and no
    // shift it is -100 less the margin.
    view.y = -(high.y - view.origin.y) - margin;
    view.width = high.x - low.x + 2.0 * margin;
    view.height = high.y - low.y + 2.0 * margin;

    // The smaller ratio keeps both sides within their limits and the proportions unchanged.
    const double scale = std::min(kMaxPixelWidth / view.width, kMaxPixelHeight / view.height);
    view.pixel_width = std::max(1.0, std::round(view.width * scale));
    view.pixel_height = std::max(1.0, std::round(view.height * scale));
    view.pixel = 1.0 / scale;
    // Clamped before the cast: a span past the largest double is infinite.
    view.places = static_cast<int>(std::clamp(7.0 - std::floor(std::log10(span)), 0.0, 15.0));
    return view;
}

}  // namespace qrv::svg
