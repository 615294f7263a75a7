/*
 * Gathers the TEXT entities on the label layer and the table layer and parses them into bearings,
 * distances and line numbers. Entities are read in parallel chunks, each into its own part, and
 * the parts are then joined. Table texts that are not middle-justified are set aside unparsed as
 * cells; read_table_rows later groups them by baseline and cuts each line into rows. Both paths
 * use the same text parser, so a bearing is recognised alike in a label and in the table.
 */
#include "audit/labels.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "dxf/parallel.h"
#include "audit/segments.h"
#include "render/groups.h"

namespace qrv::audit {

namespace {

// The group 72 value for middle justification, which tells a line number from a table cell on the
// table layer.
constexpr int kMiddle = 4;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// A distance as the module writes it: digits with an optional sign and point.
bool is_distance(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    bool digit = false, point = false;
    for (char c : text) {
        if (is_digit(c)) digit = true;
        else if (c == '.' && !point) point = true;
        else return false;
    }
    // At least one digit is required, so an empty text, "-" and "." are refused, while ".5" and
    // "5." are accepted.
    return digit;
}

bool is_whole_number(std::string_view text) {
    // all_of is true for an empty range, hence the separate test.
    return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

// Digits, then the symbol, then the blanks a spread bearing puts after it;
// returns the position after them, or npos.
std::size_t skip_part(std::string_view text, std::size_t at, std::string_view symbol) {
    const std::size_t start = at;
    while (at < text.size() && is_digit(text[at])) ++at;
    // Fails when no digit precedes the symbol as well as when the symbol is not there.
    if (at == start || text.substr(at, symbol.size()) != symbol) return std::string_view::npos;
    at += symbol.size();
    while (at < text.size() && is_blank(text[at])) ++at;
    return at;
}

}  // namespace

// Finds the degree code, widens to the digits before it and the minutes and seconds after it, and
// takes what is left on one side as the distance. Without a degree code the whole text has to be a
// distance. An empty text is unreadable.
LabelReading read_label_text(std::string_view text) {
    LabelReading reading;
    text = trimmed(text);
    std::size_t degree = text.find("%%d");
    if (degree == std::string_view::npos) degree = text.find("%%D");
    if (degree == std::string_view::npos) {
        if (is_distance(text)) reading.distance = text;
        else reading.readable = false;
        return reading;
    }
    std::size_t start = degree;
    while (start > 0 && is_digit(text[start - 1])) --start;
    std::size_t at = degree + 3;
    while (at < text.size() && is_blank(text[at])) ++at;
    // Minutes and seconds are both required; a failed first step carries npos through, so the
    // second is not tried from there.
    at = skip_part(text, at, "'");
    if (at != std::string_view::npos) at = skip_part(text, at, "\"");
    // No degree digits or an incomplete bearing: the reading goes back with both bearing and
    // distance empty.
    if (start == degree || at == std::string_view::npos) {
        reading.readable = false;
        return reading;
    }
    // Blanks are dropped so a spread bearing compares equal to a tight one: 45%%d 30' 15" becomes
    // 45%%d30'15".
    for (char c : text.substr(start, at - start)) {
        if (!is_blank(c)) reading.bearing += c;
    }
    const std::string_view before = trimmed(text.substr(0, start));
    const std::string_view after = trimmed(text.substr(at));
    // Text on both sides is more than a label holds. In 45%%d30'15" 120.50 only the part after is
    // filled, so the distance is 120.50 and distance_first stays false.
    if (!before.empty() && !after.empty()) reading.readable = false;
    const std::string_view rest = before.empty() ? after : before;
    if (!rest.empty()) {
        if (is_distance(rest)) reading.distance = rest;
        else reading.readable = false;
        reading.distance_first = !before.empty();
    }
    return reading;
}

std::size_t drawn_length(std::string_view text) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++length) {
        // Skips two here and one in the loop header, so a three-character code adds one: 45%%d30'
        // counts 6. A %% with nothing after it counts as two characters.
        if (text.substr(i, 2) == "%%" && i + 2 < text.size()) i += 2;
    }
    return length;
}

namespace {

void read_text(const dxf::Drawing& drawing, dxf::RecordId id, const std::string& label_name, DrawingLabels& found) {
    static const std::string table_name = render::folded_name("table");
    const dxf::GroupList list = drawing.groups(id);
    const render::EntityGroups groups(list);
    // Layer names are compared folded on both sides; an entity without a layer group counts as on
    // layer 0.
    const std::string layer = render::folded_name(groups.text(8, "0"));
    const bool on_table = layer == table_name;
    if (layer != label_name && !on_table) return;
    Label label;
    label.id = id;
    label.handle = std::string(groups.text(5, ""));
    label.text = std::string(groups.text(1, ""));
    label.justification = groups.integer(72, 0);
    // DXF places a text by its second point (11, 21) once either justification is set, and by its
    // first point (10, 20) otherwise.
    const bool at_alignment = label.justification != 0 || groups.integer(73, 0) != 0;
    label.x = groups.number(at_alignment ? 11 : 10, 0.0);
    label.y = groups.number(at_alignment ? 21 : 20, 0.0);
    label.rotation = groups.number(50, 0.0);
    label.height = groups.number(40, 0.0);
    label.width_factor = groups.number(41, 1.0);
    label.on_table_layer = on_table;
    // Cells leave here with their reading unset; their meaning depends on their neighbours in the
    // line.
    if (on_table && label.justification != kMiddle) {
        found.cells.push_back(std::move(label));
        return;
    }
    const std::string_view text = trimmed(label.text);
    // Cut to nine digits so that stoi cannot overflow an int. On the label layer a whole number is
    // read as a distance instead.
    if (on_table && is_whole_number(text)) label.number = std::stoi(std::string(text.substr(0, 9)));
    else label.reading = read_label_text(label.text);
    found.labels.push_back(std::move(label));
}

}  // namespace

DrawingLabels read_labels(const dxf::Drawing& drawing, std::string_view label_layer) {
    const std::string label_name = render::folded_name(label_layer);
    const std::vector<dxf::RecordId> ids = entity_ids(drawing);
    // One part per chunk: each worker appends only to its own, so no lock is needed.
    std::vector<DrawingLabels> parts(dxf::fine_chunk_count(ids.size()));
    dxf::in_fine_chunks(ids.size(), [&](std::size_t chunk, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            if (drawing.type(ids[i]) == "TEXT") read_text(drawing, ids[i], label_name, parts[chunk]);
        }
    });
    DrawingLabels found;
    std::size_t labels = 0, cells = 0;
    for (const DrawingLabels& part : parts) {
        labels += part.labels.size();
        cells += part.cells.size();
    }
    // A million labels grown one doubling at a time were moved twenty times.
    found.labels.reserve(labels);
    found.cells.reserve(cells);
    for (DrawingLabels& part : parts) {
        std::move(part.labels.begin(), part.labels.end(), std::back_inserter(found.labels));
        std::move(part.cells.begin(), part.cells.end(), std::back_inserter(found.cells));
    }
    return found;
}

std::vector<TableRow> read_table_rows(const std::vector<Label>& cells, std::vector<std::size_t>& loose) {
    // A row's cells share their baseline; along it they run number,
    // bearing, distance, then the coordinates.
    std::map<double, std::vector<std::size_t>> lines;
    // The key is the exact y, so cells even slightly apart fall on separate lines. The map also
    // makes the rows come out by rising y.
    for (std::size_t i = 0; i < cells.size(); ++i) lines[cells[i].y].push_back(i);
    std::vector<TableRow> rows;
    for (auto& [y, line] : lines) {
        std::sort(line.begin(), line.end(), [&](std::size_t a, std::size_t b) { return cells[a].x < cells[b].x; });
        const auto text = [&](std::size_t k) { return trimmed(cells[line[k]].text); };
        const auto bearing_at = [&](std::size_t k) {
            return k < line.size() && !read_label_text(cells[line[k]].text).bearing.empty();
        };
        // A number opens a row only when a bearing follows it, which keeps a whole-number distance
        // such as 120 from being taken for a line number.
        const auto starts_row = [&](std::size_t k) { return is_whole_number(text(k)) && bearing_at(k + 1); };
        for (std::size_t k = 0; k < line.size();) {
            if (!starts_row(k)) {
                // Each pass consumes at least one cell, here or as a row, so the loop ends.
                loose.push_back(line[k++]);
                continue;
            }
            TableRow& row = rows.emplace_back();
            row.number = std::stoi(std::string(text(k).substr(0, 9)));
            row.number_cell = line[k];
            row.bearing_cell = line[k + 1];
            k += 2;
            // Checked for a new row first, since a line number also passes as a distance: in 1,
            // bearing, 2, bearing, 50 the 2 opens the second row and the first has no distance.
            if (k < line.size() && !starts_row(k) && is_distance(text(k))) {
                row.distance_cell = line[k++];
                row.has_distance = true;
            }
            // At most two coordinates are taken: 7, bearing, 120.5, 10, 20, 30 keeps 10 and 20,
            // and 30 ends up loose.
            while (k < line.size() && !starts_row(k) && row.more_cells.size() < 2 && is_distance(text(k)))
                row.more_cells.push_back(line[k++]);
        }
    }
    return rows;
}

}  // namespace qrv::audit
