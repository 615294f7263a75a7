// findings.h - what an audit finds, and what fixing it takes.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/drawing.h"

namespace qrv::audit {

// Errors first, then warnings, in the order they are reported.
enum class Kind { Stale, Missing, Orphan, Table, Duplicate, Overlap, Closing };
inline constexpr std::size_t kKinds = 7;
inline constexpr std::array<std::string_view, kKinds> kKindNames{"stale",     "missing", "orphan", "table",
                                                                 "duplicate", "overlap", "closing"};
inline std::string_view kind_name(Kind kind) { return kKindNames[std::size_t(kind)]; }
inline bool is_error(Kind kind) { return kind <= Kind::Table; }

struct Finding {
    Kind kind = Kind::Stale;
    std::string entity;   // handle of the segment's entity; empty when on no segment
    int segment = -1;     // from 0 within the entity; -1 when on no segment
    std::optional<std::string> found, expected;  // texts as stored, %%d and all
    std::string label;    // handle of the label (or table row) concerned; empty when none
    std::string other;    // overlap: the label it overlaps
    double x = 0.0, y = 0.0;  // the label's place, or the segment's middle
};

// What --fix does: the entities to label again and the texts to take out.
struct FixPlan {
    std::vector<std::string> relabel;  // entity handles, in drawing order
    std::vector<dxf::RecordId> erase;       // TEXT entities
};

struct Report {
    std::filesystem::path drawing;
    std::string label_layer;
    bool settings_stored = false;
    std::size_t segments = 0;  // as select-and-label labels them (closing sides not counted)
    std::size_t ok = 0;        // of those, the ones without an error
    double label_offset = 0.0;  // how far from its segment the module puts a label
    std::vector<Finding> findings;
    FixPlan fix;

    std::size_t count(Kind kind) const;
    bool has_errors() const;
    bool has_warnings() const;
};

// Puts the findings in the order of their kinds, each kind's in the order
// they came.
void group_by_kind(std::vector<Finding>& findings);

}  // namespace qrv::audit
