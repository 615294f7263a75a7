#include "host/entity_rules.h"

#include "host/input/case.h"

namespace qrv {

std::span<const int> required_groups(std::string_view type) {
    static constexpr int kText[] = {10, 40, 1}, kLine[] = {10, 11}, kAt[] = {10}, kCircle[] = {10, 40},
                         kArc[] = {10, 40, 50, 51};
    if (same_name(type, "TEXT")) return kText;
    if (same_name(type, "LINE")) return kLine;
    if (same_name(type, "LWPOLYLINE") || same_name(type, "POINT")) return kAt;
    if (same_name(type, "CIRCLE")) return kCircle;
    if (same_name(type, "ARC")) return kArc;
    return {};
}

std::optional<std::string> record_spelling(const dxf::Drawing& drawing, std::string_view table, std::string_view name) {
    const auto id = drawing.find_table_record(table, name);
    if (!id) return std::nullopt;
    std::string own = drawing.record_name(*id);
    if (own.empty()) return std::string(name);
    return own;
}

}  // namespace qrv
