// record_forms.h - the groups a new record needs besides its own data,
// in the form of the file's version.
//
// From R13 on, records carry their handle and owner right after the 0 group
// and subclass markers (100) before the groups of each class; R12 records
// have none of these, and entities have a handle only when the drawing has
// handles switched on.
#pragma once

#include <string>
#include <string_view>

#include "dxf/drawing.h"

namespace qrv::dxf {

struct RecordForm {
    bool subclassed = false;  // R13 and later: owners and subclass markers
    std::string handle;       // empty: the record gets none
    std::string owner;        // empty: none
};

// `given` starts with the 0 group; handle, owner and subclass markers in it
// are replaced; xdata (from the first 1001 group on) stays last.
GroupList entity_form(GroupList given, const RecordForm& form);
// The same for views, into `out`: its texts are those of `given`, of `form`
// and literals.
void entity_form(std::span<const GroupView> given, const RecordForm& form, std::vector<GroupView>& out);
// `table` in upper case: LAYER, STYLE, APPID, ...
GroupList table_record_form(std::string_view table, const GroupList& given, const RecordForm& form);
GroupList table_head_form(std::string_view table, const RecordForm& form, int count);
GroupList table_end_form();

}  // namespace qrv::dxf
