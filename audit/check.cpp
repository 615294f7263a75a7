/*
 * Compares the labels and line table rows of a drawing with the texts the module writes for a
 * scratch copy of its segments, and collects the differences as findings with a plan of what to
 * erase and label again. Auditor works in passes over arrays addressed by index: segments and
 * texts, clusters of coinciding segments, the share-out of labels, then the checks, which build on
 * what the earlier passes stored. audit_drawing goes through all passes, while read_lots leaves
 * out the overlap search and the fix plan and turns the same arrays into lots with what their side
 * labels state.
 */
#include "audit/check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <limits>
#include <map>

#include "audit/grid.h"
#include "audit/labels.h"
#include "audit/module_texts.h"
#include "audit/overlaps.h"
#include "dxf/parallel.h"
#include "audit/segments.h"

namespace qrv::audit {

namespace {

// Stands for no segment. It is the largest 32-bit value, so an entry must be tested for it before
// it is used as an index into segments_.
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
// How far a label may turn from its segment and still read along it: a
// moved corner turns a side a little, and its old label is then stale, not
// an orphan.
constexpr double kAngleTolerance = 3.0;  // degrees
// How far from its segment a label may lie, in label offsets (the module
// puts it at one).
constexpr double kBandOffsets = 2.0;

// One side of a path. Its position in segments_ is its identity: texts_, labels_starts_ and
// segment_error_ are addressed by the same number, so the array must keep its order once those are
// filled.
struct Segment {
    std::uint32_t path = 0;
    std::uint32_t index = 0;  // within its entity
    double ax = 0, ay = 0, bx = 0, by = 0;
    bool closing = false;
    std::uint32_t cluster = 0;  // segments lying on top of each other share it
};

// What stays of a path when its vertices are gone; findings and the relabel list name the entity
// by this handle.
struct PathInfo {
    dxf::RecordId entity = 0;
    std::string handle;
};

// Holds the state of one audit and serves for a single run(): the passes append to segments_, the
// findings and the fix lists without clearing them. It refers to the session and its drawing,
// which must outlive it.
class Auditor {
public:
    // For lots only: the module labels copies of the lots' sides alone, and
    // overlaps are not looked for.
    Auditor(Session& session, bool lots_only)
        : drawing_(session.drawing()), session_(session), lots_only_(lots_only) {}
    Report run();
    // After run(): the lots (their vertices move out of the auditor).
    LotReading take_lots();

private:
    void make_clusters();
    void attach_labels();
    std::uint32_t best_segment(const Label& label, const BoxGrid& grid) const;
    // Labels of each part a segment holds, while labels are shared out.
    struct PartCounts {
        std::uint32_t bearings = 0, distances = 0, numbers = 0;
    };
    std::uint32_t attribute(const Label& label, std::uint32_t best, const std::vector<PartCounts>& counts) const;
    void check_segments();
    void check_table();
    void check_overlaps();
    void plan_fix();

    std::string expected_form(const Segment& s, const LabelReading& reading) const;
    std::string row_text(const TableRow& row) const;
    bool row_matches(const TableRow& row, std::uint32_t s) const;
    Finding on_segment(Kind kind, std::uint32_t s) const;
    // Whether the module's texts of the segment are known (for lots only,
    // those of the lots' sides alone).
    bool known(std::uint32_t s) const { return !texts_[s].bearing.empty(); }
    Finding on_label(Kind kind, const Label& label, std::uint32_t s) const;

    dxf::Drawing& drawing_;
    Session& session_;
    const bool lots_only_;
    Report report_;
    std::vector<Path> lot_paths_;                // lots_only_: the closed paths
    std::vector<std::uint32_t> lot_path_index_;  // their index in paths_
    StoredSettings settings_;
    std::vector<PathInfo> paths_;
    std::vector<Segment> segments_;
    // Parallel to segments_. An entry stays empty when the module was given no copy of the
    // segment, which known() sees by the bearing.
    std::vector<SegmentTexts> texts_;
    // Cluster c owns cluster_members_ from cluster_starts_[c] up to, not including,
    // cluster_starts_[c + 1]; one closing entry follows the last start.
    std::vector<std::uint32_t> cluster_starts_, cluster_members_;
    DrawingLabels found_;
    std::vector<TableRow> rows_;
    std::vector<std::size_t> loose_cells_;
    std::vector<std::uint32_t> label_segment_;           // per label; kNone: an orphan
    std::vector<std::uint32_t> labels_starts_, labels_of_;  // segment -> its labels
    std::vector<bool> duplicate_label_;
    std::vector<bool> stale_label_;
    std::vector<bool> stale_row_;
    std::vector<bool> segment_error_;  // a segment with a stale, missing or table finding
    // May name a segment more than once; plan_fix reduces it to one mark per path.
    std::vector<std::uint32_t> fix_segments_;           // segments whose entity is labelled again
    std::vector<std::size_t> fix_rows_;                 // rows taken out
    double offset_ = 0.0;
};

// The order of the passes matters: the module's run yields the label offset attach_labels measures
// with, attribute() needs the clusters, and check_table skips what check_segments marked as
// duplicate. Both checks set segment errors, so the ok count has to wait for them.
Report Auditor::run() {
    drawing_.settle();  // read on several threads below
    report_.drawing = drawing_.path();
    const StoredSettings stored = read_stored_settings(drawing_);
    report_.label_layer = stored.label_layer;
    report_.settings_stored = stored.stored;

    ScratchLabelling scratch(stored);
    std::vector<std::uint32_t> copied;  // the segments the module labels a copy of
    for (Path& path : read_paths(drawing_)) {
        const auto p = std::uint32_t(paths_.size());
        const auto first = std::uint32_t(segments_.size());
        paths_.push_back({path.entity, path.handle});
        // A square of four vertices with the closing flag gives 3 + 1 = 4 sides; the same square
        // with its first vertex repeated at the end, and no flag, gives 5 - 1 = 4.
        const std::size_t sides = path.vertices.size() - 1 + (path.closing ? 1 : 0);
        for (std::size_t k = 0; k < sides; ++k) {
            const Vertex& a = path.vertices[k];
            const Vertex& b = path.vertices[(k + 1) % path.vertices.size()];
            segments_.push_back({p, std::uint32_t(k), a.x, a.y, b.x, b.y, k + 1 == path.vertices.size(), 0});
        }
        // For lots, an open path still has its segments in segments_, so that labels beside it can
        // be given to it, but it gets no module texts.
        if (lots_only_ && !path.closed) continue;
        scratch.add(path);
        for (auto s = first; s < segments_.size(); ++s) copied.push_back(s);
        if (lots_only_) {
            lot_path_index_.push_back(p);
            // This moves the vertices away, so it must stay behind scratch.add() and the side
            // loop, which read them.
            lot_paths_.push_back(std::move(path));
        }
    }
    ModuleTexts module = scratch.run(session_);
    texts_.resize(segments_.size());
    // The texts are taken to come in the order the paths were added, without the skipped ones. If
    // segments 0 to 3 are an open path and 4 to 7 a lot, entry 0 goes to texts_[4].
    for (std::size_t k = 0; k < copied.size(); ++k) texts_[copied[k]] = std::move(module.segments[k]);
    settings_ = module.settings;
    offset_ = settings_.label_offset();
    report_.label_offset = offset_;
    report_.segments =
        std::size_t(std::count_if(segments_.begin(), segments_.end(), [](const Segment& s) { return !s.closing; }));

    found_ = read_labels(drawing_, report_.label_layer);
    rows_ = read_table_rows(found_.cells, loose_cells_);
    make_clusters();
    attach_labels();
    check_segments();
    check_table();
    for (std::uint32_t s = 0; s < segments_.size(); ++s) {
        if (!segments_[s].closing && !segment_error_[s]) ++report_.ok;
    }
    if (lots_only_) return report_;
    check_overlaps();
    plan_fix();
    group_by_kind(report_.findings);
    return std::move(report_);
}

// Segments with the same two ends (either way round) lie on top of each
// other: a boundary two lots share.
void Auditor::make_clusters() {
    using Key = std::pair<std::array<double, 4>, std::uint32_t>;
    // Sorting by the ends, with the segment number behind them, brings coinciding segments
    // together in segment order. The coordinates must be exactly equal; there is no tolerance.
    std::vector<Key> keys(segments_.size());
    for (std::uint32_t i = 0; i < segments_.size(); ++i) {
        const Segment& s = segments_[i];
        // The smaller end goes first, so a side from (10, 0) to (0, 0) and one from (0, 0) to (10,
        // 0) get the same key.
        const bool forward = std::tie(s.ax, s.ay) <= std::tie(s.bx, s.by);
        keys[i] = {forward ? std::array<double, 4>{s.ax, s.ay, s.bx, s.by}
                           : std::array<double, 4>{s.bx, s.by, s.ax, s.ay},
                   i};
    }
    std::sort(keys.begin(), keys.end());
    cluster_members_.resize(keys.size());
    cluster_starts_.clear();
    for (std::size_t k = 0; k < keys.size(); ++k) {
        // A cluster begins where the ends differ from the key before. Keys A, A, B give the starts
        // 0 and 2, and the entry added after the loop is 3.
        if (k == 0 || keys[k].first != keys[k - 1].first) cluster_starts_.push_back(std::uint32_t(k));
        cluster_members_[k] = keys[k].second;
        segments_[keys[k].second].cluster = std::uint32_t(cluster_starts_.size() - 1);
    }
    cluster_starts_.push_back(std::uint32_t(keys.size()));
}

// Works in two steps. The best placed segment of each label is independent of the other labels and
// is found in parallel; attribute() then chooses among coinciding segments one label at a time,
// because each choice depends on the counts the earlier ones left.
void Auditor::attach_labels() {
    const double reach = kBandOffsets * offset_;
    std::vector<Box> boxes;
    boxes.reserve(segments_.size());
    double total = 0.0;
    for (const Segment& s : segments_) {
        // Growing the box by the reach on all sides makes it contain every spot where best_segment
        // would accept a label for this segment.
        boxes.push_back({std::min(s.ax, s.bx) - reach, std::min(s.ay, s.by) - reach, std::max(s.ax, s.bx) + reach,
                         std::max(s.ay, s.by) + reach});
        total += std::hypot(s.bx - s.ax, s.by - s.ay);
    }
    const double mean = segments_.empty() ? 1.0 : total / double(segments_.size());
    const BoxGrid grid(boxes, std::max(mean, 4 * reach));

    std::vector<std::uint32_t> best_of(found_.labels.size(), kNone);
    dxf::in_chunks(found_.labels.size(), [&](std::size_t, std::size_t begin, std::size_t end) {
        // Each chunk writes only its own entries of best_of, and best_segment changes no member,
        // so no lock is needed.
        for (std::size_t i = begin; i < end; ++i) best_of[i] = best_segment(found_.labels[i], grid);
    });
    // Labels with a bearing first: which segment they are for is plain.
    label_segment_.assign(found_.labels.size(), kNone);
    std::vector<PartCounts> parts(segments_.size());
    std::vector<std::uint32_t> count(segments_.size(), 0);
    for (const bool with_bearing : {true, false}) {
        for (std::size_t i = 0; i < found_.labels.size(); ++i) {
            const Label& label = found_.labels[i];
            // Skips the labels of the other round: those without a bearing in the first, those
            // with one in the second.
            if (best_of[i] == kNone || label.reading.bearing.empty() == with_bearing) continue;
            const std::uint32_t s = attribute(label, best_of[i], parts);
            label_segment_[i] = s;
            ++count[s];
            if (!label.reading.bearing.empty()) ++parts[s].bearings;
            if (!label.reading.distance.empty()) ++parts[s].distances;
            if (label.number >= 0) ++parts[s].numbers;
        }
    }
    labels_starts_.assign(segments_.size() + 1, 0);
    // Counts of 2, 0, 1 give the starts 0, 2, 2, 3: segment 1 has an empty range, and segment 2
    // owns entry 2 alone.
    for (std::size_t s = 0; s < segments_.size(); ++s) labels_starts_[s + 1] = labels_starts_[s] + count[s];
    labels_of_.resize(labels_starts_.back());
    // Moving write positions, one per segment. Labels go in by rising number, so they keep the
    // order of found_.labels, which later decides which of two equal labels is the duplicate.
    std::vector<std::uint32_t> fill(labels_starts_.begin(), labels_starts_.end() - 1);
    for (std::uint32_t i = 0; i < label_segment_.size(); ++i) {
        if (label_segment_[i] != kNone) labels_of_[fill[label_segment_[i]]++] = i;
    }
}

// The segment a label lies beside, reading along it; the one it lies best
// beside (at the module's offset, at its middle) when there are several.
std::uint32_t Auditor::best_segment(const Label& label, const BoxGrid& grid) const {
    const double reach = kBandOffsets * offset_;
    const double offset = std::max(offset_, 1e-12);
    std::uint32_t best = kNone;
    double best_score = std::numeric_limits<double>::infinity();
    grid.near_point(label.x, label.y, [&](std::uint32_t k) {
        const Segment& s = segments_[k];
        const double dx = s.bx - s.ax, dy = s.by - s.ay, length = std::hypot(dx, dy);
        const double px = label.x - s.ax, py = label.y - s.ay;
        double score = 0.0;
        // Without length there is no direction, so turn and place along the segment cannot be
        // judged and the distance to the point decides alone.
        if (length == 0.0) {
            const double d = std::hypot(px, py);
            if (d > reach) return;
            score = std::abs(d - offset_) / offset;
        } else {
            const double along = (px * dx + py * dy) / length;
            const double across = std::abs(px * dy - py * dx) / length;
            if (along < 0 || along > length || across > reach) return;
            // Text may read either way along the segment. A label at 359 degrees on a segment at 0
            // leaves 179 after the remainder, and min(179, 1) makes that a turn of 1 degree.
            double turn = std::fmod(std::abs(label.rotation - std::atan2(dy, dx) * 180.0 / std::numbers::pi), 180.0);
            turn = std::min(turn, 180.0 - turn);
            if (turn > kAngleTolerance) return;
            // Sums three penalties without units, each zero at the ideal place. With an offset of
            // 2, a label 3 away, turned by 1.5 degrees and a quarter of the way along scores 0.5 +
            // 0.5 + 0.25 = 1.25.
            score = std::abs(across - offset_) / offset + turn / kAngleTolerance +
                    std::abs(along - length / 2) / length;
        }
        // Equal scores go to the lower segment number, so the result does not depend on the order
        // in which the grid offers candidates.
        if (score < best_score || (score == best_score && k < best)) best = k, best_score = score;
    });
    return best;
}

// Which of the segments lying on top of each other a label was written
// for.  A label with a bearing: one whose bearing it states.  A distance
// alone or a line number: one that has none yet, preferring one it lies to
// the right of (where the automatic arrangement puts it).  Of several that
// fit (the same side drawn twice the same way), the one with the fewest so
// far, so that each keeps its own; the best placed one when none fits.
std::uint32_t Auditor::attribute(const Label& label, std::uint32_t best, const std::vector<PartCounts>& counts) const {
    const std::uint32_t c = segments_[best].cluster;
    const std::uint32_t first = cluster_starts_[c], end = cluster_starts_[c + 1];
    if (end - first == 1) return best;
    const bool bearing = !label.reading.bearing.empty();
    const auto held = [&](std::uint32_t s) {
        return bearing ? counts[s].bearings : label.number >= 0 ? counts[s].numbers : counts[s].distances;
    };
    // Lower is better: not fitting at all, then how many it holds, then
    // not lying on its side.
    std::uint32_t chosen = best;
    // This is the rank of a segment that does not fit. A fitting one starts with 0 and beats it,
    // so best remains only when none fits.
    std::array<std::uint32_t, 3> chosen_rank{1, 0, 0};
    for (std::uint32_t k = first; k < end; ++k) {
        const std::uint32_t s = cluster_members_[k];
        const Segment& seg = segments_[s];
        // The sign of the cross product gives the side. For a segment from (0, 0) to (10, 0) and a
        // label at (5, -1) it is 10 * -1 - 0 * 5 = -10, so the label lies to the right.
        const bool right = (seg.bx - seg.ax) * (label.y - seg.ay) - (seg.by - seg.ay) * (label.x - seg.ax) < 0;
        const bool fits = !bearing || label.reading.bearing == texts_[s].bearing;
        // Arrays compare entry by entry, so the count outweighs the side: {0, 0, 1} beats {0, 1,
        // 0}. On equal ranks the earlier member stays.
        const std::array<std::uint32_t, 3> rank{fits ? 0u : 1u, held(s), bearing || right ? 0u : 1u};
        if (fits && rank < chosen_rank) chosen = s, chosen_rank = rank;
    }
    return chosen;
}

// Gives the expected text in the arrangement of the label found: a distance alone is answered by a
// distance alone, an unreadable label by both parts. The segment must be the element of segments_
// itself, not a copy, because its number is taken from its address.
std::string Auditor::expected_form(const Segment& s, const LabelReading& reading) const {
    const SegmentTexts& t = texts_[&s - segments_.data()];
    if (reading.readable && reading.bearing.empty()) return t.distance;
    if (reading.readable && reading.distance.empty()) return t.bearing;
    return reading.distance_first ? t.distance + " " + t.bearing : t.bearing + " " + t.distance;
}

Finding Auditor::on_segment(Kind kind, std::uint32_t s) const {
    const Segment& seg = segments_[s];
    Finding f;
    f.kind = kind;
    f.entity = paths_[seg.path].handle;
    f.segment = int(seg.index);
    f.x = (seg.ax + seg.bx) / 2, f.y = (seg.ay + seg.by) / 2;
    return f;
}

// An orphan has no segment to name, so those fields keep the defaults of Finding. The label's own
// position replaces the middle that on_segment set.
Finding Auditor::on_label(Kind kind, const Label& label, std::uint32_t s) const {
    Finding f = s == kNone ? Finding{} : on_segment(kind, s);
    f.kind = kind;
    f.found = label.text;
    f.label = label.handle;
    f.x = label.x, f.y = label.y;
    return f;
}

// Marks stale and duplicate labels for the later passes as it reports them. A label counts as
// missing only when no segment of the cluster has one, since one label can serve a shared
// boundary.
void Auditor::check_segments() {
    duplicate_label_.assign(found_.labels.size(), false);
    stale_label_.assign(found_.labels.size(), false);
    std::vector<bool> cluster_labelled(cluster_starts_.size(), false);
    for (std::uint32_t s : label_segment_) {
        if (s != kNone) cluster_labelled[segments_[s].cluster] = true;
    }
    segment_error_.assign(segments_.size(), false);
    for (std::uint32_t s = 0; s < segments_.size(); ++s) {
        const Segment& seg = segments_[s];
        if (!known(s)) continue;
        bool error = false;
        if (labels_starts_[s] == labels_starts_[s + 1]) {
            if (!cluster_labelled[seg.cluster]) {
                Finding f = on_segment(seg.closing ? Kind::Closing : Kind::Missing, s);
                f.expected = texts_[s].bearing + " " + texts_[s].distance;
                // An unlabelled closing side is reported but is no error, so it does not cause its
                // entity to be labelled again.
                error = !seg.closing;
                report_.findings.push_back(std::move(f));
            }
        }
        bool bearing_seen = false, distance_seen = false, number_seen = false;
        for (std::uint32_t k = labels_starts_[s]; k < labels_starts_[s + 1]; ++k) {
            const Label& label = found_.labels[labels_of_[k]];
            bool again = false;
            if (label.number >= 0) {
                // Only a repeated number matters here; what its table row says is left to
                // check_table.
                again = number_seen;
                number_seen = true;
            } else {
                const LabelReading& r = label.reading;
                const bool stale = !r.readable || (!r.bearing.empty() && r.bearing != texts_[s].bearing) ||
                                   (!r.distance.empty() && r.distance != texts_[s].distance);
                if (stale) {
                    stale_label_[labels_of_[k]] = true;
                    Finding f = on_label(Kind::Stale, label, s);
                    f.expected = expected_form(seg, r);
                    report_.findings.push_back(std::move(f));
                    error = true;
                    // A stale label leaves the seen flags alone, so a correct label after it is
                    // not taken for a duplicate.
                    continue;
                }
                // The two parts are followed apart: a bearing alone and a distance alone make one
                // complete label, and a third text repeating either is a duplicate.
                again = (!r.bearing.empty() && bearing_seen) || (!r.distance.empty() && distance_seen);
                bearing_seen = bearing_seen || !r.bearing.empty();
                distance_seen = distance_seen || !r.distance.empty();
            }
            if (again) {
                duplicate_label_[labels_of_[k]] = true;
                report_.findings.push_back(on_label(Kind::Duplicate, label, s));
                // A duplicate has the entity labelled again without setting the segment error, so
                // the segment can still count as ok.
                fix_segments_.push_back(s);
            }
        }
        if (error) fix_segments_.push_back(s), segment_error_[s] = true;
    }
    for (std::size_t i = 0; i < found_.labels.size(); ++i) {
        if (label_segment_[i] == kNone) report_.findings.push_back(on_label(Kind::Orphan, found_.labels[i], kNone));
    }
    for (std::size_t cell : loose_cells_) report_.findings.push_back(on_label(Kind::Orphan, found_.cells[cell], kNone));
}

std::string Auditor::row_text(const TableRow& row) const {
    std::string text = found_.cells[row.number_cell].text + " " + found_.cells[row.bearing_cell].text;
    if (row.has_distance) text += " " + found_.cells[row.distance_cell].text;
    return text;
}

// The row may have been written for a segment running the other way, so the texts of each segment
// in the cluster are tried. A row without a distance cell is compared as an empty distance.
bool Auditor::row_matches(const TableRow& row, std::uint32_t s) const {
    const std::uint32_t c = segments_[s].cluster;
    const std::string bearing = read_label_text(found_.cells[row.bearing_cell].text).bearing;
    const std::string distance = row.has_distance ? found_.cells[row.distance_cell].text : "";
    for (std::uint32_t k = cluster_starts_[c]; k < cluster_starts_[c + 1]; ++k) {
        const SegmentTexts& t = texts_[cluster_members_[k]];
        if (t.bearing == bearing && t.distance == distance) return true;
    }
    return false;
}

// Goes from each numbered label to the rows of its number, then reports the rows no label led to.
void Auditor::check_table() {
    std::map<int, std::vector<std::size_t>> rows_by_number;
    for (std::size_t r = 0; r < rows_.size(); ++r) rows_by_number[rows_[r].number].push_back(r);
    std::map<int, std::uint32_t> cluster_of_number;
    std::vector<bool> row_used(rows_.size(), false);
    stale_row_.assign(rows_.size(), false);
    // The row, when given, supplies position and found text in place of the label. With kNone the
    // row is reported but no entity is marked for relabelling.
    const auto table_finding = [&](std::uint32_t s, const Label* label, const TableRow* row) {
        Finding f = label ? on_label(Kind::Table, *label, s) : s != kNone ? on_segment(Kind::Table, s) : Finding{};
        f.kind = Kind::Table;
        if (row) {
            const Label& cell = found_.cells[row->number_cell];
            f.found = row_text(*row);
            f.label = cell.handle;
            f.x = cell.x, f.y = cell.y;
        }
        if (s != kNone) {
            f.expected = (label ? label->text : std::string()) + " " + texts_[s].bearing + " " + texts_[s].distance;
            fix_segments_.push_back(s);
            segment_error_[s] = true;
        }
        report_.findings.push_back(std::move(f));
    };
    for (std::size_t i = 0; i < found_.labels.size(); ++i) {
        const Label& label = found_.labels[i];
        const std::uint32_t s = label_segment_[i];
        if (label.number < 0 || s == kNone || duplicate_label_[i] || !known(s)) continue;
        const auto rows = rows_by_number.find(label.number);
        if (rows == rows_by_number.end()) {
            table_finding(s, &label, nullptr);  // a number without its row
            continue;
        }
        // The first label with a number claims it for its cluster. Coinciding segments may share
        // it; the same number met later on another boundary is a finding.
        const auto [used, fresh] = cluster_of_number.try_emplace(label.number, segments_[s].cluster);
        if (!fresh && used->second != segments_[s].cluster) {
            table_finding(s, &label, nullptr);  // one number on two segments
            continue;
        }
        for (std::size_t k = 0; k < rows->second.size(); ++k) {
            const std::size_t r = rows->second[k];
            row_used[r] = true;
            if (k > 0 || !row_matches(rows_[r], s)) {
                stale_row_[r] = true;
                table_finding(s, &label, &rows_[r]);  // a second row of the number, or a stale one
                fix_rows_.push_back(r);
            }
        }
    }
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (row_used[r]) continue;
        table_finding(kNone, nullptr, &rows_[r]);  // its number is on no segment
        fix_rows_.push_back(r);
    }
}

// The two arrays run in parallel, and texts points into found_, which must not change meanwhile.
// Duplicates are left out, as they are already reported.
void Auditor::check_overlaps() {
    std::vector<const Label*> texts;
    std::vector<std::uint32_t> owner;
    for (std::size_t i = 0; i < found_.labels.size(); ++i) {
        if (duplicate_label_[i]) continue;
        texts.push_back(&found_.labels[i]);
        owner.push_back(label_segment_[i]);
    }
    for (const Label& cell : found_.cells) {
        texts.push_back(&cell);
        owner.push_back(kNone);
    }
    for (const auto& [a, b] : overlapping_pairs(texts)) {
        Finding f = on_label(Kind::Overlap, *texts[b], owner[b]);
        f.other = texts[a]->handle;
        report_.findings.push_back(std::move(f));
    }
}

// Plans by whole entity: one segment to fix has all labels of its path erased and the path
// labelled again. Orphans are erased in any case.
void Auditor::plan_fix() {
    std::vector<bool> relabel(paths_.size(), false);
    for (std::uint32_t s : fix_segments_) relabel[segments_[s].path] = true;
    for (std::size_t p = 0; p < paths_.size(); ++p) {
        if (relabel[p]) report_.fix.relabel.push_back(paths_[p].handle);
    }
    std::map<int, std::vector<std::size_t>> rows_by_number;
    for (std::size_t r = 0; r < rows_.size(); ++r) rows_by_number[rows_[r].number].push_back(r);
    const auto erase_row = [&](const TableRow& row) {
        report_.fix.erase.push_back(found_.cells[row.number_cell].id);
        report_.fix.erase.push_back(found_.cells[row.bearing_cell].id);
        if (row.has_distance) report_.fix.erase.push_back(found_.cells[row.distance_cell].id);
        for (std::size_t cell : row.more_cells) report_.fix.erase.push_back(found_.cells[cell].id);
    };
    for (std::size_t i = 0; i < found_.labels.size(); ++i) {
        const std::uint32_t s = label_segment_[i];
        if (s != kNone && !relabel[segments_[s].path]) continue;
        const Label& label = found_.labels[i];
        report_.fix.erase.push_back(label.id);
        // An orphaned number does not take its row along. The row may serve another segment, and
        // if no label led to it, it is in fix_rows_ already.
        if (label.number < 0 || s == kNone) continue;
        if (auto rows = rows_by_number.find(label.number); rows != rows_by_number.end())
            for (std::size_t r : rows->second) erase_row(rows_[r]);
    }
    for (std::size_t r : fix_rows_) erase_row(rows_[r]);
    for (std::size_t cell : loose_cells_) report_.fix.erase.push_back(found_.cells[cell].id);
    // A row can be reached through its label and again through fix_rows_, so ids may repeat;
    // sorting lets unique() leave one of each.
    std::sort(report_.fix.erase.begin(), report_.fix.erase.end());
    report_.fix.erase.erase(std::unique(report_.fix.erase.begin(), report_.fix.erase.end()), report_.fix.erase.end());
}

// Needs the arrays run() filled, and can be used once, because it moves the vertices out of
// lot_paths_.
LotReading Auditor::take_lots() {
    std::map<int, std::size_t> row_of_number;
    for (std::size_t r = 0; r < rows_.size(); ++r) row_of_number.try_emplace(rows_[r].number, r);
    // What the labels of one segment say, bearing and distance.
    const auto read_segment = [&](std::uint32_t s, SideLabel& side) {
        for (std::uint32_t k = labels_starts_[s]; k < labels_starts_[s + 1]; ++k) {
            const Label& label = found_.labels[labels_of_[k]];
            if (label.number >= 0) {
                const auto row = row_of_number.find(label.number);
                if (row == row_of_number.end()) continue;
                const TableRow& r = rows_[row->second];
                // Parts already filled are kept, so a side's own labels take precedence over those
                // of segments lying on it.
                if (side.bearing.empty()) side.bearing = read_label_text(found_.cells[r.bearing_cell].text).bearing;
                if (side.distance.empty() && r.has_distance) side.distance = found_.cells[r.distance_cell].text;
                side.stale = side.stale || stale_row_[row->second];
                continue;
            }
            if (!label.reading.readable) continue;
            if (side.bearing.empty()) side.bearing = label.reading.bearing;
            if (side.distance.empty()) side.distance = label.reading.distance;
            side.stale = side.stale || stale_label_[labels_of_[k]];
        }
    };
    LotReading reading;
    reading.settings = settings_;
    std::vector<std::uint32_t> first_segment(paths_.size() + 1, std::uint32_t(segments_.size()));
    // Counting down makes the lowest segment number of each path the last one written, which is
    // its first side.
    for (std::uint32_t s = segments_.size(); s-- > 0;) first_segment[segments_[s].path] = s;
    for (std::size_t l = 0; l < lot_paths_.size(); ++l) {
        Path& path = lot_paths_[l];
        Lot& lot = reading.lots.emplace_back();
        lot.entity = path.handle;
        lot.vertices = std::move(path.vertices);
        if (!path.closing) lot.vertices.pop_back();  // the last vertex is the first again
        const std::uint32_t first = first_segment[lot_path_index_[l]];
        for (std::uint32_t s = first; s < first + lot.vertices.size(); ++s) {
            SideLabel& side = lot.sides.emplace_back();
            read_segment(s, side);
            // A side sharing its label with the segments on top of it (a
            // boundary the neighbouring lot labelled).
            const std::uint32_t c = segments_[s].cluster;
            for (std::uint32_t k = cluster_starts_[c]; k < cluster_starts_[c + 1]; ++k) {
                // Stops as soon as both parts are known, so a fully labelled side takes nothing
                // from its neighbours, while one with a bearing alone can still get a distance.
                if (!side.bearing.empty() && !side.distance.empty()) break;
                if (cluster_members_[k] != s) read_segment(cluster_members_[k], side);
            }
        }
    }
    return reading;
}

}  // namespace

Report audit_drawing(Session& session) { return Auditor(session, false).run(); }

// The report is dropped; take_lots() uses the shared-out labels and the stale marks that the run
// leaves behind.
LotReading read_lots(Session& session) {
    Auditor auditor(session, true);
    auditor.run();
    return auditor.take_lots();
}

}  // namespace qrv::audit
