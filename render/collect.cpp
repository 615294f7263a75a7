#include "render/collect.h"

#include "render/entities.h"
#include "render/groups.h"
#include "render/tables.h"

namespace qrv::render {

Picture collect_picture(const dxf::Drawing& drawing) {
    const DrawingTables tables(drawing);
    Picture picture;
    PolylineBuilder polyline;
    for (auto id = drawing.first_entity(); id; id = drawing.next_entity(*id)) {
        const std::string type = folded_name(drawing.type(*id));
        if (type == "vertex") {
            if (polyline.open()) {
                const dxf::GroupList list = drawing.groups(*id);
                polyline.add_vertex(EntityGroups(list));
            }
            continue;
        }
        // SEQEND, or anything else that comes before it, ends the polyline.
        if (polyline.open()) polyline.finish(picture);
        if (type != "line" && type != "lwpolyline" && type != "polyline" && type != "circle" &&
            type != "arc" && type != "text")
            continue;

        const dxf::GroupList list = drawing.groups(*id);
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
    polyline.finish(picture);
    return picture;
}

}  // namespace qrv::render
