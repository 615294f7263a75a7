/*
 * Reads the layer and style records once into maps keyed by lower-case name, then answers lookups
 * from them. Names that are not found get a default look, so callers always receive a valid
 * reference.
 */
#include "render/tables.h"

#include <cstdlib>

#include "render/groups.h"

namespace qrv::render {

ColourGroups colour_groups(const EntityGroups& groups) {
    ColourGroups colour;
    colour.index = groups.integer(62, kByLayer);
    if (const dxf::Group* group = groups.find(420)) {
        // A value outside 24 bits is ignored and leaves the index to decide.
        if (auto value = parse_number(group->value); value && *value >= 0 && *value <= 0xffffff) {
            colour.has_true_colour = true;
            colour.true_colour = static_cast<Rgb>(*value);
        }
    }
    return colour;
}

DrawingTables::DrawingTables(const dxf::Drawing& drawing) {
    for (dxf::RecordId id : drawing.table_records("LAYER")) {
        const dxf::GroupList list = drawing.groups(id);
        const EntityGroups groups(list);
        const dxf::Group* name = groups.find(2);
        if (name == nullptr) continue;
        // A layer without group 62 gets index 256 here, which aci_colour turns into the foreground
        // colour.
        const ColourGroups colour = colour_groups(groups);
        LayerLook look;
        // A negative colour index is how a layer that is off is stored.
        look.colour = colour.has_true_colour ? colour.true_colour : aci_colour(std::abs(colour.index));
        const bool off = colour.index < 0;
        const bool frozen = (groups.integer(70, 0) & 1) != 0;
        look.shown = !off && !frozen;
        // emplace keeps the entry already there, so of names differing only in case the first
        // record counts.
        layers_.emplace(folded_name(name->value), look);
    }
    for (dxf::RecordId id : drawing.table_records("STYLE")) {
        const dxf::GroupList list = drawing.groups(id);
        const EntityGroups groups(list);
        const dxf::Group* name = groups.find(2);
        if (name == nullptr) continue;
        StyleLook look;
        look.fixed_height = groups.number(40, 0.0);
        styles_.emplace(folded_name(name->value), look);
    }
}

const LayerLook& DrawingTables::layer(std::string_view name) const {
    // Repeating the previous name skips the folding and the search. The lookup thus changes
    // members although it is const, so one table must not be shared between threads.
    if (last_layer_ != nullptr && name == last_layer_name_) return *last_layer_;
    auto found = layers_.find(folded_name(name));
    last_layer_ = found == layers_.end() ? &new_layer_ : &found->second;
    last_layer_name_ = name;
    return *last_layer_;
}

const StyleLook& DrawingTables::style(std::string_view name) const {
    auto found = styles_.find(folded_name(name));
    return found == styles_.end() ? plain_style_ : found->second;
}

}  // namespace qrv::render
