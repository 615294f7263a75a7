// acedEntSel and acedRedraw.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "host/input/state.h"
#include "tests/host/input/plan_fixture.h"

namespace qrv::test {
namespace {

class EntitySelection : public PlanFixture {
protected:
    // The id stays empty unless the call gives RTNORM and the name resolves, so comparing it with
    // an expected id also fails when nothing was picked.
    struct Result {
        int status;
        std::optional<dxf::RecordId> id;
        std::array<double, 3> point;
    };

    Result entsel() {
        ads_name name = {0, 0};
        ads_point picked = {-1, -1, -1};
        Result r;
        r.status = acedEntSel("\nSelect Line", name, picked);
        if (r.status == RTNORM) {
            const auto ref = entity_ref(name);
            if (ref) r.id = ref->id;
        }
        r.point = {picked[0], picked[1], picked[2]};
        return r;
    }
};

TEST_F(EntitySelection, APointGivesTheNearestEntityAndThePointItself) {
    // Lies 0.2 above line_a, so the two are equally far at y = 0.1: the pick at 0.05 is nearer
    // line_a, the one at 0.15 nearer this line.
    const dxf::RecordId close_above = add_line(0, 0.2, 10, 0.2);
    answers({"5,0.05", "5,0.15", "70,3", "22,-4"});
    Result r = entsel();
    ASSERT_EQ(r.status, RTNORM);
    EXPECT_EQ(r.id, line_a);
    EXPECT_EQ(r.point, (std::array<double, 3>{5, 0.05, 0}));
    EXPECT_EQ(entsel().id, close_above);
    EXPECT_EQ(entsel().id, polyline);  // the owner, not the VERTEX
    // (22,-4) is 3 left of and 4 below the centre (25,0), so exactly the radius of 5 away.
    EXPECT_EQ(entsel().id, bulged);    // on the arc, off the chord
    EXPECT_NE(output().find("\nSelect Line5,0.05"), std::string::npos);
}

TEST_F(EntitySelection, AHandleGivesItsEntityAndAPointOnIt) {
    answers({"H " + drawing().handle(line_b)});
    const Result r = entsel();
    ASSERT_EQ(r.status, RTNORM);
    EXPECT_EQ(r.id, line_b);
    // A handle carries no picked position, so the point given back is the start of line_b.
    EXPECT_EQ(r.point, (std::array<double, 3>{0, 5, 0}));
}

TEST_F(EntitySelection, MissEnterAndEsc) {
    // A point that finds nothing and Enter fail, as in the real host; Esc cancels.
    answers({"40,20", "", "ESC"});
    EXPECT_EQ(entsel().status, RTERROR);
    EXPECT_EQ(entsel().status, RTERROR);
    EXPECT_EQ(entsel().status, RTCAN);
    // Checked before the last call, while the miss, Enter and Esc are the only answers used.
    EXPECT_FALSE(session().failed());
    EXPECT_EQ(entsel().status, RTCAN);  // answers ran out
}

TEST_F(EntitySelection, TextIsAReplyOnlyWhenAllowed) {
    answers({"back"});
    // Holds for the next prompt only, so the text typed in the second half is refused without any
    // reset.
    acedInitGet(RSG_OTHER, nullptr);
    EXPECT_EQ(entsel().status, RTKWORD);
    char reply[16];
    acedGetInput(reply, sizeof reply);
    EXPECT_STREQ(reply, "back");

    // Refused otherwise, and also an unknown handle: asked again.
    std::istringstream typed("back\nH FFFFF\n5,0\n");
    // Interactive answers: a refused line leads to another prompt, so one call reads all three
    // lines and returns on 5,0.
    session().set_answers(answers_from_stream(typed, "terminal", true));
    EXPECT_EQ(entsel().id, line_a);
    const std::string printed = output();
    EXPECT_NE(printed.find("Expects a point"), std::string::npos) << printed;
    EXPECT_NE(printed.find("FFFFF"), std::string::npos) << printed;
}

TEST_F(EntitySelection, RedrawRecordsHighlighting) {
    ads_name a, b;
    name_of(line_a, a);
    name_of(line_b, b);
    EXPECT_EQ(acedRedraw(a, 3), RTNORM);
    EXPECT_EQ(acedRedraw(b, 3), RTNORM);
    EXPECT_EQ(acedRedraw(a, 4), RTNORM);
    EXPECT_FALSE(is_highlighted(session(), a));
    EXPECT_TRUE(is_highlighted(session(), b));
    // A reference to the live list, so the last size check also covers the calls made after this
    // line.
    const auto& events = input_state(session()).redraws;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].entity, name_key(a));
    EXPECT_EQ(events[2].mode, 4);

    EXPECT_EQ(acedRedraw(nullptr, 1), RTNORM);  // the whole drawing
    EXPECT_EQ(acedRedraw(a, 1), RTNORM);
    EXPECT_EQ(acedRedraw(a, 7), RTERROR);
    // Keeps the first half of a valid name and changes the second, so that it names no entity.
    const ads_name bogus = {a[0], 999999};
    EXPECT_EQ(acedRedraw(bogus, 3), RTERROR);
    // Neither the two mode 1 redraws nor the two refused calls added an event.
    EXPECT_EQ(events.size(), 3u);
}

}  // namespace
}  // namespace qrv::test
