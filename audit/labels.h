// labels.h - the texts the module may have written: labels on the label
// layer, line numbers and line-table rows on the table layer, each read
// back into the bearing and distance it states.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dxf/drawing.h"

namespace qrv::audit {

// What a label text says, in any of the forms the module writes: bearing
// and distance on one line (either first), either alone, the bearing spread
// with blanks.
struct LabelReading {
    std::string bearing;   // blanks taken out; empty when the text has none
    std::string distance;  // empty when none
    bool distance_first = false;
    bool readable = true;  // false: the text is neither (or holds more)
};
LabelReading read_label_text(std::string_view text);

struct Label {
    dxf::RecordId id = 0;
    std::string handle;
    std::string text;       // group 1 as stored
    double x = 0.0, y = 0.0;  // where it is placed (its alignment point unless left-justified)
    double rotation = 0.0;    // degrees, counter-clockwise from +x
    double height = 0.0;
    double width_factor = 1.0;
    int justification = 0;  // group 72
    bool on_table_layer = false;
    LabelReading reading;
    int number = -1;  // a line number: a whole number on the table layer
};

struct DrawingLabels {
    std::vector<Label> labels;  // label layer, and middle-justified line numbers on the table layer
    std::vector<Label> cells;   // the rest of the table layer: the rows of the line table
};

DrawingLabels read_labels(const dxf::Drawing& drawing, std::string_view label_layer);

// A row of the line table: its number, bearing and distance cells (indices
// into DrawingLabels::cells), and the coordinate cells after them.
struct TableRow {
    int number = -1;
    std::size_t number_cell = 0, bearing_cell = 0, distance_cell = 0;
    bool has_distance = false;
    std::vector<std::size_t> more_cells;
};
// The rows, and in `loose` the cells that belong to none.
std::vector<TableRow> read_table_rows(const std::vector<Label>& cells, std::vector<std::size_t>& loose);

// A text's characters as drawn: each %% code counts once.
std::size_t drawn_length(std::string_view text);

}  // namespace qrv::audit
