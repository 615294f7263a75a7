// entity_rules.h - what the host asks of a list it makes an entity of.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dxf/drawing.h"

namespace qrv {

// The groups without which the host will not make an entity of the type
// (in any case); an empty list for a type the host does not make.
std::span<const int> required_groups(std::string_view type);

// The spelling a table record (a layer, a style) has of a name given in any
// case: a record is referred to, not the text typed.  The name itself when
// the record has no spelling of its own; nullopt when the table has no such
// record.
std::optional<std::string> record_spelling(const dxf::Drawing& drawing, std::string_view table, std::string_view name);

// Groups the host keeps for itself: the name, the handle, the owner and the
// subclass markers are never taken from a list.
inline bool is_host_group(int code) {
    return code == -1 || code == 5 || code == 105 || code == 330 || code == 100 || code == 102;
}

}  // namespace qrv
