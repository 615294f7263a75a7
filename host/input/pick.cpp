#include "host/input/pick.h"

#include "dxf/parallel.h"
#include "host/input/case.h"
#include "host/entity_lists.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace qrv {
namespace {

constexpr double kPickBoxShare = 1.0 / 200;
// The least pick distance, for a drawing of one point or none.
constexpr double kLeastPickDistance = 1e-6;

}  // namespace

bool is_sub_entity_type(std::string_view type) {
    const std::string name = upper_case(type);
    return name == "VERTEX" || name == "SEQEND" || name == "ATTRIB";
}

SelectableTest::SelectableTest(const dxf::Drawing& drawing) : drawing_(drawing) {
    // A layer name means the record the table finds by it (the first of
    // that name, in any case); an entity on a layer the table lacks is on
    // no frozen layer.
    for (const dxf::RecordId id : drawing.table_records("LAYER")) {
        if (!drawing.is_live(id)) continue;
        const std::string name = drawing.record_name(id);
        if (drawing.find_table_record("LAYER", name) != id) continue;
        for (const dxf::Group& group : drawing.groups(id)) {
            if (group.code != 70) continue;
            if ((std::atoi(group.value.c_str()) & 1) != 0) frozen_.insert(upper_case(name));
            break;
        }
    }
}

bool SelectableTest::operator()(dxf::RecordId id) const {
    // Visited, not copied out: a selection of ALL tests every entity.
    std::string layer = "0";
    bool paper_space = false;
    bool in_xdata = false;
    drawing_.visit_groups(id, [&](int code, std::string_view value) {
        in_xdata = in_xdata || code >= 1000;
        if (in_xdata) return;
        if (code == 67 && static_cast<int>(dxf_number(value)) == 1) paper_space = true;
        if (code == 8) layer = value;
    });
    return !paper_space && (frozen_.empty() || !frozen_.contains(upper_case(layer)));
}

std::vector<dxf::RecordId> selectable_entities(const dxf::Drawing& drawing) {
    std::vector<dxf::RecordId> main;
    for_each_main_entity(drawing, [&main](dxf::RecordId id) { main.push_back(id); });
    const SelectableTest selectable(drawing);
    drawing.settle();  // read on several threads below
    std::vector<char> chosen(main.size());
    dxf::in_chunks(main.size(), [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) chosen[i] = selectable(main[i]) ? 1 : 0;
    });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < main.size(); ++i)
        if (chosen[i]) main[kept++] = main[i];
    main.resize(kept);
    return main;
}

std::optional<dxf::RecordId> entity_at(const dxf::Drawing& drawing, PlanPoint p) {
    std::optional<dxf::RecordId> nearest;
    double nearest_distance = std::numeric_limits<double>::infinity();
    std::optional<PlanBox> extent;
    for_each_selectable_entity(drawing, [&](dxf::RecordId id) {
        const PlanShape shape = plan_shape(drawing, id);
        const auto box = bounds(shape);
        if (!box) return;
        if (extent) extent->include(*box);
        else extent = box;
        const double d = distance_to(shape, p);
        if (d <= nearest_distance) {
            nearest_distance = d;
            nearest = id;
        }
    });
    if (!nearest) return std::nullopt;
    const double size = std::max(extent->max_x - extent->min_x, extent->max_y - extent->min_y);
    const double pick_distance = std::max(size * kPickBoxShare, kLeastPickDistance);
    if (nearest_distance > pick_distance) return std::nullopt;
    return nearest;
}

std::optional<dxf::RecordId> HandleLookup::find(std::string_view handle) {
    const auto id = drawing_.find_by_handle(upper_case(handle));
    if (!id) return std::nullopt;
    if (!main_entities_) {
        main_entities_.emplace();
        for_each_main_entity(drawing_, [this](dxf::RecordId entity) { main_entities_->insert(entity); });
    }
    if (main_entities_->count(*id) == 0) return std::nullopt;
    return id;
}

std::optional<dxf::RecordId> last_main_entity(const dxf::Drawing& drawing) {
    const auto last = drawing.last_entity();
    if (!last || !is_sub_entity_type(drawing.type(*last))) return last;
    // The drawing ends with a polyline's or a block reference's sub-entities:
    // their owner is the last main entity before them.
    std::optional<dxf::RecordId> found;
    for_each_main_entity(drawing, [&found](dxf::RecordId id) { found = id; });
    return found;
}

}  // namespace qrv
