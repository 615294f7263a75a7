/*
 * Sorts boxes into grid cells in three passes: count the entries of each cell, turn the counts
 * into running starts, then fill one flat array of box indices. A query reads the slice between a
 * cell's start and the next. A box is entered in every cell its extent touches.
 */
#include "audit/grid.h"

#include <algorithm>
#include <cmath>

namespace qrv::audit {

namespace {

// At most this many cells per box, or kMinCells for a few boxes: the cells
// grow until they are that few.
constexpr double kCellsPerBox = 4.0;
constexpr double kMinCells = 1024.0;

}  // namespace

BoxGrid::BoxGrid(const std::vector<Box>& boxes, double cell) {
    if (boxes.empty()) return;
    Box all = boxes.front();
    for (const Box& box : boxes) {
        all.min_x = std::min(all.min_x, box.min_x), all.min_y = std::min(all.min_y, box.min_y);
        all.max_x = std::max(all.max_x, box.max_x), all.max_y = std::max(all.max_y, box.max_y);
    }
    const double width = all.max_x - all.min_x, height = all.max_y - all.min_y;
    // A zero size would stay zero however often it is doubled, and the loop below would not end.
    cell_ = cell > 0 && std::isfinite(cell) ? cell : 1.0;
    // For 100 boxes over 1000 by 1000 the limit is 1024 cells: size 10 gives 101 x 101, 20 gives
    // 51 x 51, and 40 gives 26 x 26, which fits.
    const double most = std::max(kMinCells, kCellsPerBox * double(boxes.size()));
    while ((width / cell_ + 1) * (height / cell_ + 1) > most) cell_ *= 2;
    origin_x_ = all.min_x, origin_y_ = all.min_y;
    // The extra column holds boxes lying exactly on the far edge.
    columns_ = std::int64_t(width / cell_) + 1;
    rows_ = std::int64_t(height / cell_) + 1;

    counts_.assign(std::size_t(columns_ * rows_), 0);
    const auto each_cell = [&](const Box& box, auto&& act) {
        const std::int64_t x0 = clamp_column(column(box.min_x)), x1 = clamp_column(column(box.max_x));
        const std::int64_t y0 = clamp_row(row(box.min_y)), y1 = clamp_row(row(box.max_y));
        for (std::int64_t cy = y0; cy <= y1; ++cy)
            for (std::int64_t cx = x0; cx <= x1; ++cx) act(std::size_t(cy * columns_ + cx));
    };
    for (const Box& box : boxes) each_cell(box, [&](std::size_t c) { ++counts_[c]; });
    starts_.assign(counts_.size() + 1, 0);
    for (std::size_t c = 0; c < counts_.size(); ++c) starts_[c + 1] = starts_[c] + counts_[c];
    entries_.resize(starts_.back());
    // Write positions, advanced as cells fill, so the starts stay intact: counts 2, 0, 1 give
    // starts 0, 2, 2, 3.
    std::vector<std::uint32_t> fill(starts_.begin(), starts_.end() - 1);
    for (std::uint32_t i = 0; i < boxes.size(); ++i)
        each_cell(boxes[i], [&](std::size_t c) { entries_[fill[c]++] = i; });
    // The queries take an empty vector to mean no grid, as after the early return for no boxes.
    counts_.assign(1, 0);  // built
}

// Floor, not truncation: a point just left of the origin must give -1 for near_point to reject it,
// not 0.
std::int64_t BoxGrid::column(double x) const { return std::int64_t(std::floor((x - origin_x_) / cell_)); }

std::int64_t BoxGrid::row(double y) const { return std::int64_t(std::floor((y - origin_y_) / cell_)); }

}  // namespace qrv::audit
