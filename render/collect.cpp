/*
 * Turns a drawing's model space into a Picture by walking its entities in drawing order and
 * handing the groups of the drawn ones to a collector for their type. An old-style polyline is
 * spread over several entities, so a PolylineBuilder stays open across iterations until something
 * other than a vertex arrives. For work in parts, picture_parts cuts the walk into runs,
 * run_entities turns a run back into ids, and collect_picture reads those ids. The builder lives
 * within one call, so a polyline must not be split between runs.
 */
#include "render/collect.h"

#include "render/entities.h"
#include "render/groups.h"
#include "render/tables.h"

#include <algorithm>
#include <optional>

namespace qrv::render {

namespace {

// The record's groups in `into`, whose strings keep their room from one
// entity to the next (and those not needed wait in `spare`): a picture reads
// every entity of the drawing, and a string per group was much of its cost.
class GroupReader {
public:
    // The reference returned is to the reader's own list, which the next read overwrites. Strings
    // move between list_ and spare_ as the group count changes: after 12 groups, a record of 5
    // parks 7 strings, and a following one of 9 takes 4 of them back.
    const dxf::GroupList& read(const dxf::Drawing& drawing, dxf::RecordId id) {
        std::size_t n = 0;
        drawing.visit_groups(id, [&](int code, std::string_view value) {
            if (n == list_.size()) {
                list_.emplace_back();
                if (!spare_.empty()) {
                    list_.back().value = std::move(spare_.back());
                    spare_.pop_back();
                }
            }
            list_[n].code = code;
            list_[n].value.assign(value);
            ++n;
        });
        while (list_.size() > n) {
            spare_.push_back(std::move(list_.back().value));
            list_.pop_back();
        }
        return list_;
    }

private:
    dxf::GroupList list_;
    std::vector<std::string> spare_;
};

}  // namespace

std::vector<dxf::RecordId> model_space_entities(const dxf::Drawing& drawing) {
    std::vector<dxf::RecordId> ids;
    for (auto id = drawing.first_entity(); id; id = drawing.next_entity(*id)) ids.push_back(*id);
    return ids;
}

namespace {

bool ends_a_polyline(const dxf::Drawing& drawing, dxf::RecordId id) {
    const std::string type = folded_name(drawing.type(id));
    return type == "vertex" || type == "seqend";
}

}  // namespace

std::vector<EntityRun> picture_parts(const dxf::Drawing& drawing, std::size_t size) {
    // With a size of 0 the inner loop would take nothing at an ordinary entity, and the outer loop
    // would never advance.
    size = std::max<std::size_t>(size, 1);
    std::vector<EntityRun> parts;
    for (auto id = drawing.first_entity(); id;) {
        EntityRun run{*id, 0};
        // A polyline's vertices and its end stay with it.
        while (id && (run.count < size || ends_a_polyline(drawing, *id))) {
            ++run.count;
            id = drawing.next_entity(*id);
        }
        // For size 2, the sequence line, polyline, vertex, vertex, seqend, line gives runs of 5
        // and 1.
        parts.push_back(run);
    }
    return parts;
}

std::vector<dxf::RecordId> run_entities(const dxf::Drawing& drawing, const EntityRun& run) {
    std::vector<dxf::RecordId> ids;
    ids.reserve(run.count);
    std::optional<dxf::RecordId> id = run.first;
    for (std::size_t k = 0; k < run.count && id; ++k, id = drawing.next_entity(*id)) ids.push_back(*id);
    return ids;
}

Picture collect_picture(const dxf::Drawing& drawing, const DrawingTables& tables, std::span<const dxf::RecordId> ids) {
    Picture picture;
    PolylineBuilder polyline;
    GroupReader reader;
    for (const dxf::RecordId id : ids) {
        const std::string type = folded_name(drawing.type(id));
        if (type == "vertex") {
            // A vertex with no open polyline is skipped, as when the ids start in the middle of
            // one.
            if (polyline.open()) {
                const dxf::GroupList& list = reader.read(drawing, id);
                polyline.add_vertex(EntityGroups(list));
            }
            continue;
        }
        // SEQEND, or anything else that comes before it, ends the polyline.
        if (polyline.open()) polyline.finish(picture);
        if (type != "line" && type != "lwpolyline" && type != "polyline" && type != "circle" &&
            type != "arc" && type != "text")
            continue;

        const dxf::GroupList& list = reader.read(drawing, id);
        const EntityGroups groups(list);
        const EntityLook look = entity_look(groups, tables);
        if (type == "polyline") {
            polyline.start(groups, look);
            continue;
        }
        if (!look.drawn) continue;
        if (type == "line") collect_line(groups, look.colour, picture);
        else if (type == "lwpolyline") collect_lwpolyline(groups, look.colour, picture);
        else if (type == "circle") collect_circle(groups, look.colour, picture);
        else if (type == "arc") collect_arc(groups, look.colour, picture);
        else collect_text(groups, look.colour, tables, picture);
    }
    // A polyline still open when the ids run out, with no SEQEND after it, is finished here.
    polyline.finish(picture);
    return picture;
}

Picture collect_picture(const dxf::Drawing& drawing) {
    const DrawingTables tables(drawing);
    return collect_picture(drawing, tables, model_space_entities(drawing));
}

}  // namespace qrv::render
