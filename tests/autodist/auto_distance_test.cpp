// (c_autodist): the distances between the crossings of selected lines with
// a reference line, read back from the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/input/state.h"
#include "host/names.h"
#include "settings/settings_record.h"
#include "tests/support/host_fixture.h"

namespace qrv::test {
namespace {

struct Label {
    std::string text;
    double x, y;
};

class AutoDistance : public HostFixture {
protected:
    // Lines square across y = 0 at each x, from y = -5 to 5, in this order.
    void add_crossings(std::initializer_list<double> xs) {
        for (double x : xs) add_line(x, -5, x, 5);
    }

    void run(std::vector<std::string> lines) {
        answers(std::move(lines));
        ASSERT_TRUE(command("(c_autodist)"));
        EXPECT_FALSE(session().failed()) << session().failure();
    }

    // Two-point mode from the first dialog on: reference a -> b, direction
    // point s, every line of the drawing selected.
    void run_two_point(const char* a, const char* b, const char* s, std::vector<std::string> dialog = {"yes"}) {
        dialog.insert(dialog.end(), {a, b, s, "ALL", ""});
        run(std::move(dialog));
    }

    std::vector<dxf::GroupList> texts() { return entities("TEXT"); }

    std::vector<Label> labels() {
        std::vector<Label> found;
        for (const dxf::GroupList& t : texts()) found.push_back({group(t, 1), number(t, 11), number(t, 21)});
        return found;
    }

    void expect_labels(const std::vector<Label>& expected) {
        const std::vector<Label> found = labels();
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE("label " + std::to_string(i));
            EXPECT_EQ(found[i].text, expected[i].text);
            EXPECT_NEAR(found[i].x, expected[i].x, 1e-6);
            EXPECT_NEAR(found[i].y, expected[i].y, 1e-6);
        }
    }
};

TEST_F(AutoDistance, DistancesBetweenNeighbouringCrossings) {
    add_crossings({60, 10, 25});  // selection order is not the order along the line
    run_two_point("0,0", "100,0", "50,10");
    expect_labels({{"15.000", 17.5, 1.15}, {"35.000", 42.5, 1.15}});
    for (const dxf::GroupList& t : texts()) {
        EXPECT_NEAR(number(t, 40), 1.3, 1e-9);
        EXPECT_NEAR(number(t, 41), 0.8, 1e-9);  // fixed, whatever the width setting
        EXPECT_NEAR(number(t, 50), 0.0, 1e-9);  // reads along +X
        EXPECT_EQ(group(t, 72), "4");
        EXPECT_EQ(group(t, 8), "Qrv");
    }
}

TEST_F(AutoDistance, DirectionPointBelowTheLine) {
    add_crossings({10, 25, 60});
    run_two_point("0,0", "100,0", "50,-10");
    expect_labels({{"15.000", 17.5, -1.15}, {"35.000", 42.5, -1.15}});
}

TEST_F(AutoDistance, LinesCountAsUnbounded) {
    add_crossings({10});
    add_line(40, 2, 40, 8);     // stops short of the reference line
    add_line(120, -5, 120, 5);  // meets only its extension beyond the end
    add_line(0, 5, 100, 5);     // parallel: no crossing
    run_two_point("0,0", "100,0", "50,10");
    expect_labels({{"30.000", 25, 1.15}, {"80.000", 80, 1.15}});
}

TEST_F(AutoDistance, LinkUnit) {
    add_crossings({10, 25, 60});
    run_two_point("0,0", "100,0", "50,10", {"s_unit=1", "yes"});
    expect_labels({{"74.565", 17.5, 1.15}, {"173.984", 42.5, 1.15}});
}

TEST_F(AutoDistance, EastWestReferenceReadsAlongPlusX) {
    add_crossings({10, 25, 60});
    run_two_point("100,0", "0,0", "50,10");
    // Written from the reference line's start, here the east end.
    expect_labels({{"35.000", 42.5, 1.15}, {"15.000", 17.5, 1.15}});
    for (const dxf::GroupList& t : texts()) EXPECT_NEAR(number(t, 50), 0.0, 1e-9);
}

// The crossings lie on both sides of the reference line's start.  Ordered
// by their unsigned distance from it (10, 20, 30) the neighbours would be
// x = 10 and -20, then -20 and 30, and the texts would read 30 and 50.
TEST_F(AutoDistance, CrossingsOnBothSidesOfTheStartAreOrderedAlongTheLine) {
    add_crossings({10, -20, 30});
    run_two_point("0,0", "100,0", "50,10");
    expect_labels({{"30.000", -5, 1.15}, {"20.000", 20, 1.15}});
}

TEST_F(AutoDistance, OneCrossingWritesNothing) {
    add_crossings({10});
    run_two_point("0,0", "100,0", "50,10");
    EXPECT_TRUE(texts().empty());
}

TEST_F(AutoDistance, SelectModeWithAReferenceLine) {
    const dxf::RecordId reference = add_line(0, 0, 100, 0);
    add_crossings({10, 25, 60});
    add_entity({{0, "CIRCLE"}, {8, "0"}, {10, "30"}, {20, "0"}, {30, "0"}, {40, "3"}});  // filtered out
    // The reference line is selected too; lying on itself it gives no crossing.
    run({"select_line_tg=1", "yes", "50,0", "50,10", "ALL", ""});
    expect_labels({{"15.000", 17.5, 1.15}, {"35.000", 42.5, 1.15}});

    ads_name name;
    session().entity_name(reference, name);
    const auto& redraws = input_state(session()).redraws;
    ASSERT_EQ(redraws.size(), 2u);
    EXPECT_EQ(redraws[0].entity, name_key(name));
    EXPECT_EQ(redraws[0].mode, 3);
    EXPECT_EQ(redraws[1].mode, 4);
    EXPECT_FALSE(is_highlighted(session(), name));
}

TEST_F(AutoDistance, CircleAsReferenceIsRefusedAfterTheDirectionPoint) {
    add_entity({{0, "CIRCLE"}, {8, "0"}, {10, "50"}, {20, "50"}, {30, "0"}, {40, "10"}});
    add_crossings({10, 25});
    run({"select_line_tg=1", "yes", "60,50", "50,80"});
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_NE(alerts()[0].find("Sorry Hanya LINE"), std::string::npos);
    const std::string printed = output();
    EXPECT_NE(printed.find("Pick Arah:50,80"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Select objects"), std::string::npos) << printed;
    EXPECT_TRUE(texts().empty());
    EXPECT_TRUE(input_state(session()).highlighted.empty());
}

TEST_F(AutoDistance, AReplyInsteadOfTheDirectionEndsAndUnhighlights) {
    add_line(0, 0, 100, 0);
    add_crossings({10, 25});
    run({"select_line_tg=1", "yes", "50,0", "x"});
    EXPECT_TRUE(texts().empty());
    EXPECT_TRUE(input_state(session()).highlighted.empty());
    EXPECT_EQ(input_state(session()).redraws.size(), 2u);
}

TEST_F(AutoDistance, CancelledInputEndsWithoutTexts) {
    add_crossings({10, 25, 60});
    run({"yes", "ESC"});                      // first point
    run({"0,0", "100,0", "ESC"});             // direction point; the dialog came only once
    run({"0,0", "100,0", "50,10", "ESC"});    // the selection
    run({"0,0", "100,0", "50,10", ""});       // an empty selection
    EXPECT_TRUE(texts().empty());
    EXPECT_TRUE(alerts().empty());
    // And it still works afterwards.
    run({"0,0", "100,0", "50,10", "ALL", ""});
    EXPECT_EQ(texts().size(), 2u);
}

TEST_F(AutoDistance, CancelledDialogIsShownAgainNextTime) {
    add_crossings({10, 25});
    run({"select_line_tg=1", "cancel"});
    EXPECT_EQ(lqrv_cfg.autolabel_loaded, 0);
    run({"yes", "0,0", "100,0", "50,10", "ALL", ""});  // two-point mode: the toggle was not kept
    expect_labels({{"15.000", 17.5, 1.15}});
}

}  // namespace
}  // namespace qrv::test
