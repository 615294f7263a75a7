// selection_filter.h - the filter list of acedSSGet: which entities may be
// selected at all.
//
// Each item of the list is a condition on one group of the entity: texts
// (the type in group 0, the layer in group 8, other text groups) are
// wildcard patterns, integer groups must be equal.  An entity passes when
// it meets every condition.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/drawing.h"
#include "shell/host.h"

namespace qrv {

class SelectionFilter {
public:
    // nullopt, with the reason, for an item the host cannot filter on (the
    // relational and logical operators of group -4 among them).
    static std::optional<SelectionFilter> from_list(const resbuf* list, std::string* why);

    bool empty() const { return conditions_.empty(); }
    bool passes(const dxf::Drawing& drawing, dxf::RecordId id) const;

private:
    struct Condition {
        int code;
        std::string pattern;  // text groups
        long value = 0;       // integer groups
        bool is_text = true;
    };
    std::vector<Condition> conditions_;
};

// The host's wildcard match, ignoring case: `pattern` is a comma-separated
// list of patterns, any of which may match.  In a pattern: * any run of
// characters, ? any one, # a digit, @ a letter, . neither letter nor digit,
// [abc] [a-z] one of those, [~abc] none of those, a leading ~ matches what
// the rest does not match, and ` takes the next character literally.
bool wildcard_match(std::string_view text, std::string_view pattern);

}  // namespace qrv
