// The select-and-label command, (c_selqrv TYPE), driven through the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_fixture.h"
#include "settings/settings_record.h"

namespace qrv::test {
namespace {

using Strings = std::vector<std::string>;

class SelectLabel : public CommandTest {
protected:
    // The first run in a drawing: the settings dialog confirmed, then the
    // selection lines and the empty line that ends the selection.
    bool label(Strings selection = {"ALL"}, Strings dialog = {"yes"}) {
        Strings lines = dialog;
        lines.insert(lines.end(), selection.begin(), selection.end());
        lines.push_back("");
        answers(lines);
        return command("(c_selqrv \"Auto\")");
    }
};

TEST_F(SelectLabel, LabelsPolylinesBeforeLinesAndCountsEveryKind) {
    // Segments of distinct lengths, so that the order of the labels shows
    // the order of the work: the polyline's three segments, then the lines.
    add_line(500, 0, 500, 130);
    add_line(600, 0, 600, 140);
    add_lwpolyline({{0, 0}, {0, 100}, {110, 100}, {110, -20}});
    add_entity(circle_groups(50, 50, 5));

    ASSERT_TRUE(label());

    Strings distances;
    for (const auto& text : labels()) distances.push_back(distance_of(text));
    EXPECT_EQ(distances, (Strings{"100.000", "110.000", "120.000", "130.000", "140.000"}));
    const std::string out = output();
    EXPECT_NE(out.find("\nlqrv_cfg.sqrvtype :Auto"), std::string::npos) << out;
    EXPECT_NE(out.find("\nSelect object :"), std::string::npos) << out;
    EXPECT_NE(out.find("\nProcessing selected items ..."), std::string::npos) << out;
    EXPECT_NE(out.find("\nFound 2 LINE\nFound 1 LWPOLYLINE\nFound 0 POLYLINE"), std::string::npos) << out;
    // One display per entity, overwriting itself on one line, then the closing 100.
    EXPECT_NE(out.find("\n\\33%\r\\67%\r\\100%\r\\100%\r"), std::string::npos) << out;
}

struct ShapeCase {
    const char* name;
    std::vector<dxf::GroupList> entities;
    Strings expected;  // the one-line labels, in order
};

class SelectShapes : public SelectLabel, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(SelectShapes, LabelsTheStraightSegmentsInDrawingOrder) {
    add_entities(GetParam().entities);
    ASSERT_TRUE(label());
    EXPECT_EQ(labels(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SelectShapes,
    ::testing::Values(
        // The closing side of a closed polyline is not a segment.
        ShapeCase{"ClosedRectangleGivesThreeSides",
                  {lwpolyline_groups({{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {0, 30, 0}}, true)},
                  {"90%%d00'00\" 40.000", "0%%d00'00\" 30.000", "270%%d00'00\" 40.000"}},
        // A half circle from (0, 0) to (100, 0): its chord, not its 157.080 of arc.
        ShapeCase{"ArcSegmentGivesItsChord",
                  {lwpolyline_groups({{0, 0, 1}, {100, 0, 0}, {100, 50, 0}})},
                  {"90%%d00'00\" 100.000", "0%%d00'00\" 50.000"}},
        ShapeCase{"LineRunsFromItsStartToItsEnd",
                  {line_groups(100, 0, 0, 0), line_groups(0, 50, 100, 50)},
                  {"270%%d00'00\" 100.000", "90%%d00'00\" 100.000"}},
        ShapeCase{"PlainPolylineUsesEveryVertex",
                  polyline_groups(0, {{0, 0, 0}, {0, 50, 1}, {50, 50, 0}}),
                  {"0%%d00'00\" 50.000", "90%%d00'00\" 50.000"}},
        // Only the vertices the fitting made (flags 8); the frame's control
        // points, the first vertex among them, are passed over.
        ShapeCase{"SplineFitPolylineUsesItsFittedVertices",
                  polyline_groups(4, {{0, 0, 16}, {10, 0, 8}, {200, 200, 16}, {10, 100, 8}, {70, 100, 8}}),
                  {"0%%d00'00\" 100.000", "90%%d00'00\" 60.000"}},
        ShapeCase{"Polyline3dGivesNothing",
                  polyline_groups(8, {{0, 0, 32}, {0, 100, 32}, {100, 100, 32}}),
                  {}},
        // Vertices end where the polyline's entities end, even without the
        // SEQEND that should close them: the line after it is not a vertex
        // (it is labelled once, as a line, before the polylines' turn).
        ShapeCase{"PolylineWithoutSeqendStopsAtItsLastVertex",
                  drawn({polyline_groups(0, {{0, 0, 0}, {0, 50, 0}}, false), {line_groups(300, 0, 300, 40)}}),
                  {"0%%d00'00\" 40.000", "0%%d00'00\" 50.000"}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST_F(SelectLabel, PolylinesThatGiveNothingStillAdvanceTheProgress) {
    add_entities(polyline_groups(8, {{0, 0, 32}, {0, 100, 32}}));
    add_line(0, 0, 0, 100);
    ASSERT_TRUE(label());
    EXPECT_EQ(labels().size(), 1u);
    const std::string out = output();
    EXPECT_NE(out.find("\nFound 1 LINE\nFound 0 LWPOLYLINE\nFound 1 POLYLINE"), std::string::npos) << out;
    EXPECT_NE(out.find("\n\\50%\r\\100%\r\\100%\r"), std::string::npos) << out;
}

TEST_F(SelectLabel, SelectionOfNothingLabellableClosesAtAHundred) {
    add_entity(circle_groups(50, 50, 5));
    ASSERT_TRUE(label());
    const std::string out = output();
    EXPECT_NE(out.find("\nFound 0 LINE\nFound 0 LWPOLYLINE\nFound 0 POLYLINE\n\\100%\r"), std::string::npos)
        << out;
}

TEST_F(SelectLabel, OnlyTheSelectedObjectsAreLabelled) {
    add_line(0, 0, 0, 100);
    add_line(1000, 0, 1000, 100);
    ASSERT_TRUE(label({"W -10,-10 10,110"}));
    EXPECT_EQ(labels(), (Strings{"0%%d00'00\" 100.000"}));
}

TEST_F(SelectLabel, EmptySelectionEndsSilently) {
    add_line(0, 0, 0, 100);
    ASSERT_TRUE(label({}));
    EXPECT_TRUE(labels().empty());
    EXPECT_EQ(output().find("Processing"), std::string::npos);
}

TEST_F(SelectLabel, CancelledFirstDialogIsNotShownAgainInTheDrawing) {
    add_line(0, 0, 0, 100);
    answers({"cancel"});
    ASSERT_TRUE(command("(c_selqrv \"Auto\")"));
    EXPECT_TRUE(labels().empty());
    EXPECT_EQ(output().find("Select object"), std::string::npos);

    // No dialog now: the answers go straight to the selection (a dialog
    // would refuse ALL as a tile it does not have).
    answers({"ALL", ""});
    ASSERT_TRUE(command("(c_selqrv \"Auto\")"));
    EXPECT_FALSE(session().failed()) << session().failure();
    EXPECT_EQ(labels().size(), 1u);
}

TEST_F(SelectLabel, ArrangementCodeLabelsByTheCode) {
    add_line(0, 0, 0, 100);
    answers({"yes", "ALL", ""});
    ASSERT_TRUE(command("(c_selqrv \"d/b\")"));
    EXPECT_EQ(lqrv_cfg.explicit_type, 1);
    EXPECT_EQ(labels(), (Strings{"0%%d00'00\"", "100.000"}));
}

TEST_F(SelectLabel, LineTableStateIsStoredForTheNextRun) {
    add_line(0, 0, 0, 5);
    add_line(0, 5, 6, 5);
    ASSERT_TRUE(label({"ALL"}, {"table_tg=1", "p_pickxy", "200,300", "yes"}));

    EXPECT_EQ(text_values_on("table"), (Strings{"1", "1", "0%%d00'00\"", "5.000", "2", "2", "90%%d00'00\"",
                                                "6.000"}));
    // Two entries, each one line (2 x 1.3) below the one before.
    EXPECT_EQ(stored_field(11), "200.000");
    EXPECT_EQ(stored_field(12), "294.800");
    EXPECT_EQ(stored_field(13), "3");
}

TEST_F(SelectLabel, WithoutTheLineTableTheRunStoresNothing) {
    add_line(0, 0, 0, 100);
    ASSERT_TRUE(label());
    const std::string stored = stored_field(8);
    lqrv_cfg.auto_spc_on = 1;  // changed in memory only
    answers({"ALL", ""});
    ASSERT_TRUE(command("(c_selqrv \"Auto\")"));
    EXPECT_EQ(stored_field(8), stored);
}

}  // namespace
}  // namespace qrv::test
