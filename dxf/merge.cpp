#include "dxf/merge.h"

#include <algorithm>

namespace qrv::dxf {

EditedRecord merge_groups(const EditedRecord& old, GroupList fresh) {
    // Edits insert or drop a few groups; looking a little ahead of the
    // last match finds the old group again without mistaking repeated codes
    // (vertices of a polyline) far away for it.
    constexpr std::size_t kLookAhead = 8;
    EditedRecord out;
    out.sources.reserve(fresh.size());
    std::size_t cursor = 0;
    for (Group& g : fresh) {
        ByteSpan source;
        std::size_t limit = std::min(old.groups.size(), cursor + kLookAhead);
        for (std::size_t j = cursor; j < limit; ++j) {
            const Group& o = old.groups[j];
            if (o.code == g.code && same_value(g.code, o.value, g.value)) {
                g.value = o.value;
                source = old.sources[j];
                cursor = j + 1;
                break;
            }
        }
        out.sources.push_back(source);
        out.groups.push_back(std::move(g));
    }
    return out;
}

}  // namespace qrv::dxf
