/*
 * Finds texts drawn over one another. Each label becomes a turned rectangle, slightly drawn in,
 * and the upright box around it, and the boxes go into a grid with cells of eight mean text
 * heights. Chunks of texts ask the grid for neighbours of lower index, which must pass a cheap
 * test on the boxes before the exact one on the rectangles. Each chunk writes to its own list, and
 * the lists are joined in chunk order.
 */
#include "audit/overlaps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "audit/grid.h"
#include "dxf/parallel.h"
#include "render/text_place.h"

namespace qrv::audit {

namespace {

constexpr int kCenter = 1, kRight = 2, kMiddle = 4;
// Boxes that only touch (a line table's rows, a label's two lines) are not
// overlaps: each box is drawn in by this much of its height on every side.
constexpr double kShrink = 0.1;

struct Corners {
    std::array<double, 4> x, y;
};

// Lays the box out around the insertion point, then turns it and moves it into place.
// Justifications other than the three named run right and up from the point. A right-justified
// text 40 wide and 10 high spans -40 to 0 by 0 to 10, and -39 to -1 by 1 to 9 once drawn in.
Corners corners_of(const Label& text) {
    const double h = text.height;
    const double w = double(drawn_length(text.text)) * render::kAdvancePerHeight * h * text.width_factor;
    double x0 = 0, x1 = w, y0 = 0, y1 = h;
    if (text.justification == kCenter || text.justification == kMiddle) x0 = -w / 2, x1 = w / 2;
    if (text.justification == kRight) x0 = -w, x1 = 0;
    if (text.justification == kMiddle) y0 = -h / 2, y1 = h / 2;
    const double m = kShrink * h;
    x0 += m, x1 -= m, y0 += m, y1 -= m;
    const double turn = text.rotation * std::numbers::pi / 180.0, c = std::cos(turn), s = std::sin(turn);
    Corners k;
    const std::array<double, 4> lx{x0, x1, x1, x0}, ly{y0, y0, y1, y1};
    for (int i = 0; i < 4; ++i) {
        k.x[i] = text.x + lx[i] * c - ly[i] * s;
        k.y[i] = text.y + lx[i] * s + ly[i] * c;
    }
    return k;
}

// Separating axes: two rectangles overlap unless one of their four edge
// directions keeps their projections apart.
bool overlap(const Corners& a, const Corners& b) {
    for (const Corners* k : {&a, &b}) {
        for (int e = 0; e < 2; ++e) {
            // The axis need not have length 1, since both rectangles are projected on the same
            // one. Two edges each are enough because opposite sides are parallel.
            const double ax = k->x[e + 1] - k->x[e], ay = k->y[e + 1] - k->y[e];
            double a_min = INFINITY, a_max = -INFINITY, b_min = INFINITY, b_max = -INFINITY;
            for (int i = 0; i < 4; ++i) {
                const double pa = a.x[i] * ax + a.y[i] * ay, pb = b.x[i] * ax + b.y[i] * ay;
                a_min = std::min(a_min, pa), a_max = std::max(a_max, pa);
                b_min = std::min(b_min, pb), b_max = std::max(b_max, pb);
            }
            // Equal ends count as apart, so a text of height 0, whose axes are zero, overlaps
            // nothing.
            if (a_max <= b_min || b_max <= a_min) return false;
        }
    }
    return true;
}

Box box_of(const Corners& k) {
    return {*std::min_element(k.x.begin(), k.x.end()), *std::min_element(k.y.begin(), k.y.end()),
            *std::max_element(k.x.begin(), k.x.end()), *std::max_element(k.y.begin(), k.y.end())};
}

bool boxes_meet(const Box& a, const Box& b) {
    return a.min_x < b.max_x && b.min_x < a.max_x && a.min_y < b.max_y && b.min_y < a.max_y;
}

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> overlapping_pairs(const std::vector<const Label*>& texts) {
    std::vector<Corners> corners;
    std::vector<Box> boxes;
    corners.reserve(texts.size());
    boxes.reserve(texts.size());
    double heights = 0.0;
    for (const Label* text : texts) {
        corners.push_back(corners_of(*text));
        boxes.push_back(box_of(corners.back()));
        heights += text->height;
    }
    const double cell = texts.empty() ? 1.0 : 8.0 * heights / double(texts.size());
    const BoxGrid grid(boxes, cell);
    std::vector<std::vector<std::pair<std::size_t, std::size_t>>> parts(dxf::chunk_count(texts.size()));
    dxf::in_chunks(texts.size(), [&](std::size_t chunk, std::size_t begin, std::size_t end) {
        // The start value equals no b, so it means not seen yet. Storing b itself saves clearing
        // the array for each text.
        std::vector<std::uint32_t> seen_by(texts.size(), std::uint32_t(texts.size()));
        std::vector<std::size_t> found;
        for (std::size_t b = begin; b < end; ++b) {
            found.clear();
            grid.near_box(boxes[b], [&](std::uint32_t a) {
                if (a >= b || seen_by[a] == b) return;
                seen_by[a] = std::uint32_t(b);
                if (boxes_meet(boxes[a], boxes[b]) && overlap(corners[a], corners[b])) found.push_back(a);
            });
            // Puts the pairs of one b in order of a, whatever order the grid gave them in.
            std::sort(found.begin(), found.end());
            for (std::size_t a : found) parts[chunk].emplace_back(a, b);
        }
    });
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    // Later chunks hold larger b, so joining them in order keeps b increasing.
    for (auto& part : parts) pairs.insert(pairs.end(), part.begin(), part.end());
    return pairs;
}

}  // namespace qrv::audit
