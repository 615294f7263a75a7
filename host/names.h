// names.h - how the host spells entity and selection-set names.
//
// An ads_name is two words.  For an entity: the drawing's serial number and
// the record id + 1; for a selection set: the tag kSelectionSetTag and the
// set's number.  A zero second word is never a valid name.
#pragma once

#include <cstdint>
#include <optional>

#include "dxf/drawing.h"
#include "shell/host.h"

namespace qrv {

constexpr intptr_t kSelectionSetTag = -0x5353;  // never a drawing serial

struct EntityRef {
    intptr_t drawing_serial;
    dxf::RecordId id;
};

inline void make_entity_name(intptr_t drawing_serial, dxf::RecordId id, ads_name out) {
    out[0] = drawing_serial;
    out[1] = static_cast<intptr_t>(id) + 1;
}

inline std::optional<EntityRef> entity_ref(const ads_name name) {
    if (name == nullptr || name[1] <= 0 || name[0] == kSelectionSetTag) return std::nullopt;
    return EntityRef{name[0], static_cast<dxf::RecordId>(name[1] - 1)};
}

inline void make_selection_set_name(intptr_t set_number, ads_name out) {
    out[0] = kSelectionSetTag;
    out[1] = set_number;
}

inline std::optional<intptr_t> selection_set_number(const ads_name name) {
    if (name == nullptr || name[0] != kSelectionSetTag || name[1] <= 0) return std::nullopt;
    return name[1];
}

}  // namespace qrv
