#include "host/entity_rules.h"

#include <cstdint>

#include "dxf/recent_answers.h"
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

namespace {

std::optional<std::string> look_up_spelling(const dxf::Drawing& drawing, std::string_view table, std::string_view name) {
    const auto id = drawing.find_table_record(table, name);
    if (!id) return std::nullopt;
    std::string own = drawing.record_name(*id);
    if (own.empty()) return std::string(name);
    return own;
}

}  // namespace

std::optional<std::string> record_spelling(const dxf::Drawing& drawing, std::string_view table, std::string_view name) {
    // Asked for the layer and the style of every entity made, and twice for
    // every text of the TEXT command as CLAYER is set and set back: the last
    // few answers are kept, per thread, while the drawing's tables stay as
    // they are.
    struct Kept {
        std::uint64_t mark = 0;  // no drawing gives 0
        std::string table;
        std::string name;
        std::optional<std::string> own;
    };
    static thread_local dxf::RecentAnswers<Kept, 4> kept;
    const std::optional<std::uint64_t> mark = drawing.tables_mark();
    if (mark) {
        const auto same = [&](const Kept& k) { return k.mark == *mark && k.name == name && k.table == table; };
        if (const Kept* found = kept.find(same)) return found->own;
    }
    std::optional<std::string> own = look_up_spelling(drawing, table, name);
    if (mark) kept.keep({*mark, std::string(table), std::string(name), own});
    return own;
}

}  // namespace qrv
