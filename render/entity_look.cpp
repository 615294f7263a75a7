/*
 * Decides whether an entity is drawn and in which colour, from its own groups and its layer's
 * look.
 */
#include "render/entities.h"

#include <cstdlib>
#include <string_view>

#include "render/groups.h"

namespace qrv::render {

EntityLook entity_look(const EntityGroups& groups, const DrawingTables& tables) {
    EntityLook look;
    const LayerLook& layer = tables.layer(groups.text(8, "0"));
    const bool paper_space = groups.integer(67, 0) == 1;
    const bool invisible = groups.integer(60, 0) == 1;
    look.drawn = layer.shown && !paper_space && !invisible;

    const ColourGroups colour = colour_groups(groups);
    // A true colour wins over any index; index 0, BYBLOCK, falls through to aci_colour's
    // foreground.
    if (colour.has_true_colour) look.colour = colour.true_colour;
    else if (colour.index == kByLayer) look.colour = layer.colour;
    else look.colour = aci_colour(std::abs(colour.index));
    return look;
}

}  // namespace qrv::render
