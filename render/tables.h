// tables.h - what a picture needs from a drawing's LAYER and STYLE
// tables, read once and looked up by name in constant time.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "dxf/drawing.h"
#include "render/groups.h"
#include "render/colour.h"

namespace qrv::render {

struct LayerLook {
    Rgb colour = aci_colour(kForeground);
    bool shown = true;  // false when the layer is off or frozen
};

// A style's width factor is not here: the host copies it into each text
// made with the style (group 41), and a text without group 41 has width 1
// whatever its style says now.
struct StyleLook {
    double fixed_height = 0.0;  // 0: the text gives its own height
};

class DrawingTables {
public:
    explicit DrawingTables(const dxf::Drawing& drawing);

    // Names compared ignoring case.  A layer the table lacks looks like a
    // new layer: foreground colour, shown; a missing style is plain.
    const LayerLook& layer(std::string_view name) const;
    const StyleLook& style(std::string_view name) const;

private:
    std::unordered_map<std::string, LayerLook> layers_;
    std::unordered_map<std::string, StyleLook> styles_;
    LayerLook new_layer_;
    StyleLook plain_style_;
    // Entities come in runs on one layer: the last answer saves folding and
    // hashing the name again.
    mutable std::string last_layer_name_;
    mutable const LayerLook* last_layer_ = nullptr;
};

// The colour groups of an entity or a layer record: the ACI index (62,
// kByLayer when absent) and the true colour (420) that overrides it.
struct ColourGroups {
    int index = kByLayer;
    bool has_true_colour = false;
    Rgb true_colour = 0;
};
ColourGroups colour_groups(const EntityGroups& groups);

}  // namespace qrv::render
