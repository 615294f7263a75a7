/*
 * Starts from a picture of the whole drawing and lays over it, for each lot, hatch lines in the
 * pass or fail colour and then the lot's precision as centred text. Lots and closures are paired
 * by index up to the shorter list, and each lot needs at least one vertex. The view is fitted
 * last, once everything has been added.
 */
#include "audit/closure_picture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "audit/closure_report.h"
#include "render/collect.h"
#include "render/emit.h"
#include "render/text_place.h"
#include "render/view.h"

namespace qrv::audit {

namespace {

constexpr render::Rgb kPasses = 0x30b030;
constexpr render::Rgb kFails = 0xe02020;
constexpr int kHatchLines = 24;  // across each lot

// Shading by hatching: horizontal lines between the lot's sides (even-odd
// along each line), since the picture's shapes are strokes.
void hatch(const Lot& lot, render::Rgb colour, render::Picture& picture) {
    double low = lot.vertices.front().y, high = low;
    for (const Vertex& v : lot.vertices) low = std::min(low, v.y), high = std::max(high, v.y);
    for (int k = 1; k < kHatchLines; ++k) {
        // The first and last steps are left out, so no line runs along the lowest or highest edge:
        // a lot from y 0 to 48 is hatched at 2, 4 and so on to 46.
        const double y = low + (high - low) * k / kHatchLines;
        std::vector<double> crossings;
        for (std::size_t i = 0; i < lot.vertices.size(); ++i) {
            const Vertex& a = lot.vertices[i];
            const Vertex& b = lot.vertices[(i + 1) % lot.vertices.size()];
            // An end exactly on the line counts as below it, so a corner the outline passes
            // through gives one crossing, not two. Horizontal sides drop out here too, which keeps
            // the division below from being by zero.
            if ((a.y <= y) == (b.y <= y)) continue;
            crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings pair up as entry and exit: 1, 4, 6, 9 draws 1 to 4 and 6 to 9 and
        // leaves the notch between them open.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            picture.add(colour, render::LineShape{{crossings[i], y}, {crossings[i + 1], y}});
    }
}

}  // namespace

void write_closure_svg(const dxf::Drawing& drawing, const std::vector<Lot>& lots, const std::vector<LotClosure>& closures,
                       const std::filesystem::path& file) {
    render::Picture picture = render::collect_picture(drawing);
    for (std::size_t l = 0; l < lots.size() && l < closures.size(); ++l) {
        const Lot& lot = lots[l];
        const render::Rgb colour = closures[l].passes ? kPasses : kFails;
        hatch(lot, colour, picture);
        double x = 0, y = 0, low = lot.vertices.front().y, high = low, left = lot.vertices.front().x, right = left;
        for (const Vertex& v : lot.vertices) {
            x += v.x, y += v.y, low = std::min(low, v.y), high = std::max(high, v.y);
            left = std::min(left, v.x), right = std::max(right, v.x);
        }
        render::TextShape text;
        // The plain mean of the corners, not the centroid of the area.
        text.at = {x / double(lot.vertices.size()), y / double(lot.vertices.size())};
        text.anchor = render::TextAnchor::Middle;
        text.text = precision_text(closures[l]);
        // Inside the lot: a line of text at most half its width.
        const double across = (right - left) / 2.0 / (double(text.text.size()) * render::kAdvancePerHeight);
        text.height = std::min((high - low) / 12.0, across);
        picture.add(colour, std::move(text));
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) render::write_svg_document(picture, render::fit_view(picture.extents), out);
    // Closing flushes what is still buffered, so the test below catches a late write failure as
    // well as a file that did not open.
    out.close();
    if (!out) throw std::runtime_error("cannot write the picture " + file.string());
}

}  // namespace qrv::audit
