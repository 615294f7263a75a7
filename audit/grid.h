// grid.h - boxes in a uniform grid of cells, for finding the few boxes near
// a point or a box without looking at all of them.
#pragma once

#include <cstdint>
#include <vector>

namespace qrv::audit {

struct Box {
    double min_x = 0.0, min_y = 0.0, max_x = 0.0, max_y = 0.0;
};

class BoxGrid {
public:
    // `cell` is the side of a cell, drawing units; it grows when the boxes
    // spread so far that the cells would outnumber them many times.
    BoxGrid(const std::vector<Box>& boxes, double cell);

    // Calls visit(i) for every box i whose cell holds the point (a superset
    // of the boxes holding it; each at most once).
    template <class Visit>
    void near_point(double x, double y, Visit visit) const {
        if (counts_.empty()) return;
        const std::int64_t cx = column(x), cy = row(y);
        if (cx < 0 || cy < 0 || cx >= columns_ || cy >= rows_) return;
        const std::size_t cell = std::size_t(cy * columns_ + cx);
        for (std::uint32_t k = starts_[cell]; k < starts_[cell + 1]; ++k) visit(entries_[k]);
    }

    // Calls visit(i) for every box i sharing a cell with the box (maybe
    // more than once).
    template <class Visit>
    void near_box(const Box& box, Visit visit) const {
        if (counts_.empty()) return;
        const std::int64_t x0 = clamp_column(column(box.min_x)), x1 = clamp_column(column(box.max_x));
        const std::int64_t y0 = clamp_row(row(box.min_y)), y1 = clamp_row(row(box.max_y));
        for (std::int64_t cy = y0; cy <= y1; ++cy) {
            for (std::int64_t cx = x0; cx <= x1; ++cx) {
                const std::size_t cell = std::size_t(cy * columns_ + cx);
                for (std::uint32_t k = starts_[cell]; k < starts_[cell + 1]; ++k) visit(entries_[k]);
            }
        }
    }

private:
    std::int64_t column(double x) const;
    std::int64_t row(double y) const;
    std::int64_t clamp_column(std::int64_t c) const { return c < 0 ? 0 : c >= columns_ ? columns_ - 1 : c; }
    std::int64_t clamp_row(std::int64_t r) const { return r < 0 ? 0 : r >= rows_ ? rows_ - 1 : r; }

    double origin_x_ = 0.0, origin_y_ = 0.0, cell_ = 1.0;
    std::int64_t columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> counts_;   // per cell while building; non-empty once built
    std::vector<std::uint32_t> starts_;   // per cell, into entries_
    std::vector<std::uint32_t> entries_;  // box indices, cell by cell
};

}  // namespace qrv::audit
