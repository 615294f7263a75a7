// text_fixture.h - a live host whose TEXT entities are read back from the
// drawing, for checking what the module and the host's commands made.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "host/sysvars.h"
#include "tests/support/host_fixture.h"

namespace qrv::test {

// Plain fields of one TEXT entity, filled by text_entity(). A field keeps its default where the
// group list lacks its group, so a width of 1 can mean a written factor of 1 or no group 41.
struct TextEntity {
    std::string text;
    std::string layer;
    std::string style;
    double x = 0, y = 0, z = 0;       // first alignment point (10)
    double align_x = 0, align_y = 0;  // second alignment point (11)
    // Set by group 11 alone, because a second point at (0, 0) would otherwise look the same as
    // none.
    bool has_align = false;
    double height = 0;
    double width = 1;
    double rotation = 0;  // degrees counter-clockwise from +x, as DXF keeps them
    int justification = 0;  // 72
    int vertical = 0;       // 73
};

class TextFixture : public HostFixture {
protected:
    static TextEntity text_entity(const dxf::GroupList& groups) {
        TextEntity t;
        for (const dxf::Group& g : groups) {
            // Converted before the group code is looked at: a layer name such as "table" gives 0
            // here, and the string cases take g.value instead.
            const double value = std::strtod(g.value.c_str(), nullptr);
            switch (g.code) {
            case 1: t.text = g.value; break;
            case 8: t.layer = g.value; break;
            case 7: t.style = g.value; break;
            case 10: t.x = value; break;
            case 20: t.y = value; break;
            case 30: t.z = value; break;
            case 11: t.align_x = value; t.has_align = true; break;
            case 21: t.align_y = value; break;
            case 40: t.height = value; break;
            case 41: t.width = value; break;
            case 50: t.rotation = value; break;
            case 72: t.justification = static_cast<int>(value); break;
            case 73: t.vertical = static_cast<int>(value); break;
            default: break;
            }
        }
        return t;
    }

    std::vector<TextEntity> texts() {
        std::vector<TextEntity> found;
        for (const dxf::GroupList& groups : entities("TEXT")) found.push_back(text_entity(groups));
        return found;
    }

    std::vector<TextEntity> texts_on(const std::string& layer) {
        std::vector<TextEntity> found;
        for (const TextEntity& t : texts()) {
            if (t.layer == layer) found.push_back(t);
        }
        return found;
    }

    // Angles as survey plans measure them: zero at north, clockwise.
    void use_bearing_angles() {
        // With both set, an angle a given to a command is stored as 90 - a: 90 becomes 0, and 270
        // becomes -180, the same direction as 180. A failed ASSERT leaves this helper but not the
        // test that called it.
        ASSERT_EQ(set_sysvar_text(drawing(), "ANGBASE", "90"), RTNORM);
        ASSERT_EQ(set_sysvar_text(drawing(), "ANGDIR", "1"), RTNORM);
    }

    // Gives the Standard text style a fixed height and a width factor.
    void set_standard_style(double fixed_height, double width) {
        const auto id = drawing().find_table_record("STYLE", "Standard");
        ASSERT_TRUE(id.has_value());
        dxf::GroupList groups = drawing().groups(*id);
        // Both groups must already be in the record, since the loop changes values and adds none.
        bool has_height = false;
        bool has_width = false;
        for (dxf::Group& g : groups) {
            if (g.code == 40) {
                // std::to_string writes six decimals, so 2.5 is stored as 2.500000.
                g.value = std::to_string(fixed_height);
                has_height = true;
            } else if (g.code == 41) {
                g.value = std::to_string(width);
                has_width = true;
            }
        }
        // Checked before the write, so a record lacking either group is left as it was.
        ASSERT_TRUE(has_height && has_width);
        drawing().replace_groups(*id, groups);
    }

    // Group 70 and 62 of a layer record.
    dxf::GroupList layer_record(const std::string& name) {
        const auto id = drawing().find_table_record("LAYER", name);
        // An empty list stands for a layer the drawing lacks, which lets a test ask whether a
        // layer exists.
        if (!id) return {};
        return drawing().groups(*id);
    }
    // In DXF a negative colour switches the layer off; flag 1 freezes it and flag 4 locks it.
    void set_layer_state(const std::string& name, int flags, int colour) {
        const auto id = drawing().find_table_record("LAYER", name);
        ASSERT_TRUE(id.has_value());
        dxf::GroupList groups = drawing().groups(*id);
        for (dxf::Group& g : groups) {
            if (g.code == 70) g.value = std::to_string(flags);
            if (g.code == 62) g.value = std::to_string(colour);
        }
        drawing().replace_groups(*id, groups);
    }
};

}  // namespace qrv::test
