// plan_fixture.h - a small plan with one entity of each shape the host picks
// and windows, for the selection and entity-selection tests.
#pragma once

#include <string>
#include <vector>

#include "host/names.h"
#include "shell/host.h"
#include "tests/support/host_fixture.h"

namespace qrv::test {

class PlanFixture : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        line_a = add_line(0, 0, 10, 0);
        line_b = add_line(0, 5, 10, 5, "ROAD");
        circle = add_entity({{0, "CIRCLE"}, {8, "0"}, {10, "50"}, {20, "50"}, {30, "0"}, {40, "10"}});
        // A half circle below its chord from (20,0) to (30,0), down to (25,-5).
        bulged = add_entity({{0, "LWPOLYLINE"}, {8, "0"}, {90, "2"}, {70, "0"}, {10, "20"}, {20, "0"},
                             {42, "1"}, {10, "30"}, {20, "0"}});
        polyline = add_entity({{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "0"}});
        for (const auto& [x, y] : {std::pair{"60", "0"}, {"70", "0"}, {"70", "10"}})
            add_entity({{0, "VERTEX"}, {8, "0"}, {10, x}, {20, y}, {30, "0"}, {70, "0"}});
        add_entity({{0, "SEQEND"}, {8, "0"}});
        text = add_entity({{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "20"}, {30, "0"}, {40, "2"}, {1, "ABCDE"}});
    }

    // The records a selection set holds, in its order.
    std::vector<dxf::RecordId> members(const ads_name ss) {
        int32_t length = -1;
        EXPECT_EQ(acedSSLength(ss, &length), RTNORM);
        std::vector<dxf::RecordId> ids;
        for (int32_t i = 0; i < length; ++i) {
            ads_name entity;
            EXPECT_EQ(acedSSName(ss, i, entity), RTNORM);
            const auto ref = entity_ref(entity);
            EXPECT_TRUE(ref.has_value());
            if (ref) ids.push_back(ref->id);
        }
        return ids;
    }

    void name_of(dxf::RecordId id, ads_name out) { session().entity_name(id, out); }

    dxf::RecordId line_a = 0, line_b = 0, circle = 0, bulged = 0, polyline = 0, text = 0;
};

}  // namespace qrv::test
