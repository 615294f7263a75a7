// Geometry, colours, visibility and framing of whole pictures.
#include <gtest/gtest.h>

#include <sstream>

#include "render/collect.h"
#include "render/emit.h"
#include "tests/render/support.h"

namespace qrv::test {
namespace {

dxf::GroupList line(const char* x1, const char* y1, const char* x2, const char* y2, const char* layer = "0") {
    return {{0, "LINE"}, {8, layer}, {10, x1}, {20, y1}, {30, "0"}, {11, x2}, {21, y2}, {31, "0"}};
}

std::vector<double> path_numbers(const XmlElement& path) { return numbers_in(path.at("d")); }

// A line element's ends as written.
void expect_line(const XmlElement& line, const char* x1, const char* y1, const char* x2, const char* y2) {
    EXPECT_EQ(line.at("x1"), x1);
    EXPECT_EQ(line.at("y1"), y1);
    EXPECT_EQ(line.at("x2"), x2);
    EXPECT_EQ(line.at("y2"), y2);
}

TEST(SvgShapes, LineKeepsDrawingCoordinatesInsideTheFlippedGroup) {
    FakeDrawing drawing;
    drawing.entity(line("10", "20", "110.5", "70.25"));
    const RenderedSvg svg = render(drawing);

    EXPECT_EQ(svg.root.name, "svg");
    EXPECT_EQ(svg.drawing().at("transform"), "scale(1 -1)");
    const XmlElement& l = svg.first("line");
    expect_line(l, "10", "20", "110.5", "70.25");
    // The view box holds the line with a margin, y negated.
    const auto box = numbers_in(svg.root.at("viewBox"));
    ASSERT_EQ(box.size(), 4u);
    EXPECT_LT(box[0], 10.0);
    EXPECT_LT(box[1], -70.25);
    EXPECT_GT(box[0] + box[2], 110.5);
    EXPECT_GT(box[1] + box[3], -20.0);
    EXPECT_LT(box[2], 100.5 * 1.2);
}

TEST(SvgShapes, LightweightPolylineWithBulgesAndClosing) {
    FakeDrawing drawing;
    // A closed outline: east 10, then a half circle bulging outwards
    // (counter-clockwise) up to (10,4), then straight back west and down.
    drawing.entity({{0, "LWPOLYLINE"}, {8, "0"}, {90, "3"}, {70, "1"},
                    {10, "0"}, {20, "0"}, {10, "10"}, {20, "0"}, {42, "1"}, {10, "10"}, {20, "4"}});
    const RenderedSvg svg = render(drawing);
    const XmlElement& path = svg.first("path");
    EXPECT_EQ(path.at("d"), "M 0 0 L 10 0 A 2 2 0 0 1 10 4 L 0 0 Z");
    // The bulge reaches 2 beyond x = 10: the view must show it.
    const auto box = numbers_in(svg.root.at("viewBox"));
    EXPECT_GT(box[0] + box[2], 12.0);
}

TEST(SvgShapes, OldStylePolylineIsDrawnFromItsVertices) {
    FakeDrawing drawing;
    drawing.entity({{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "0"}});
    drawing.entity({{0, "VERTEX"}, {8, "0"}, {10, "1"}, {20, "1"}, {42, "-0.5"}});
    drawing.entity({{0, "VERTEX"}, {8, "0"}, {10, "5"}, {20, "1"}});
    drawing.entity({{0, "VERTEX"}, {8, "0"}, {10, "5"}, {20, "7"}});
    drawing.entity({{0, "SEQEND"}, {8, "0"}});
    // A second polyline whose SEQEND is missing ends at the next entity.
    drawing.entity({{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, "1"}});
    drawing.entity({{0, "VERTEX"}, {8, "0"}, {10, "20"}, {20, "0"}});
    drawing.entity({{0, "VERTEX"}, {8, "0"}, {10, "30"}, {20, "0"}});
    drawing.entity(line("0", "50", "1", "50"));
    const RenderedSvg svg = render(drawing);

    const auto paths = svg.root.all("path");
    ASSERT_EQ(paths.size(), 2u);
    // bulge -0.5: clockwise, less than half a circle
    const auto first = path_numbers(*paths[0]);
    ASSERT_EQ(first.size(), 11u);  // M 1 1 A r r 0 0 0 5 1 L 5 7
    EXPECT_DOUBLE_EQ(first[0], 1);
    EXPECT_DOUBLE_EQ(first[1], 1);
    EXPECT_DOUBLE_EQ(first[2], 4 * 1.25 / 2);  // chord (1 + b^2) / 4|b|
    EXPECT_DOUBLE_EQ(first[5], 0);  // small arc
    EXPECT_DOUBLE_EQ(first[6], 0);  // clockwise
    EXPECT_DOUBLE_EQ(first[7], 5);
    EXPECT_DOUBLE_EQ(first[8], 1);
    EXPECT_DOUBLE_EQ(first[9], 5);
    EXPECT_DOUBLE_EQ(first[10], 7);
    EXPECT_EQ(paths[1]->at("d"), "M 20 0 L 30 0 L 20 0 Z");
    EXPECT_EQ(svg.root.all("line").size(), 1u);
}

TEST(SvgShapes, CirclesAndArcs) {
    FakeDrawing drawing;
    drawing.entity({{0, "CIRCLE"}, {8, "0"}, {10, "5"}, {20, "6"}, {40, "2.5"}});
    drawing.entity({{0, "ARC"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "10"}, {50, "0"}, {51, "90"}});
    drawing.entity({{0, "ARC"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, "270"}, {51, "180"}});
    drawing.entity({{0, "ARC"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "3"}, {50, "30"}, {51, "30"}});
    const RenderedSvg svg = render(drawing);

    const XmlElement& circle = svg.first("circle");
    EXPECT_EQ(circle.at("cx"), "5");
    EXPECT_EQ(circle.at("cy"), "6");
    EXPECT_EQ(circle.at("r"), "2.5");

    const auto arcs = svg.root.all("path");
    ASSERT_EQ(arcs.size(), 3u);
    const auto quarter = path_numbers(*arcs[0]);  // M 10 0 A 10 10 0 0 1 0 10
    ASSERT_EQ(quarter.size(), 9u);
    EXPECT_NEAR(quarter[0], 10, 1e-12);
    EXPECT_NEAR(quarter[1], 0, 1e-12);
    EXPECT_EQ(quarter[5], 0);  // small
    EXPECT_EQ(quarter[6], 1);  // counter-clockwise
    EXPECT_NEAR(quarter[7], 0, 1e-12);
    EXPECT_NEAR(quarter[8], 10, 1e-12);

    const auto long_way = path_numbers(*arcs[1]);  // 270 round to 180: three quarters
    EXPECT_EQ(long_way[5], 1);
    EXPECT_NEAR(long_way[1], -1, 1e-12);
    EXPECT_NEAR(long_way[7], -1, 1e-12);

    // Equal angles: a whole circle, drawn as two halves.
    const auto whole = path_numbers(*arcs[2]);
    EXPECT_EQ(whole.size(), 2u + 7u + 7u);
}

TEST(SvgShapes, MirroredObjectCoordinatesAreDrawnMirrored) {
    FakeDrawing drawing;
    // Extrusion -z, as some programs write arcs: x is mirrored and the arc
    // from 0 to 90 degrees becomes the one from 90 to 180.
    drawing.entity({{0, "ARC"}, {8, "0"}, {10, "-5"}, {20, "0"}, {40, "1"}, {50, "0"}, {51, "90"},
                    {210, "0"}, {220, "0"}, {230, "-1"}});
    drawing.entity({{0, "LWPOLYLINE"}, {8, "0"}, {90, "2"}, {70, "0"}, {10, "1"}, {20, "0"}, {42, "1"},
                    {10, "3"}, {20, "0"}, {210, "0"}, {220, "0"}, {230, "-1"}});
    const RenderedSvg svg = render(drawing);
    const auto paths = svg.root.all("path");
    ASSERT_EQ(paths.size(), 2u);
    const auto arc = path_numbers(*paths[0]);
    EXPECT_NEAR(arc[0], 5, 1e-12);  // starts at 90 degrees round (5,0)
    EXPECT_NEAR(arc[1], 1, 1e-12);
    EXPECT_NEAR(arc[7], 4, 1e-12);  // ends at 180
    EXPECT_NEAR(arc[8], 0, 1e-12);
    EXPECT_EQ(arc[6], 1);
    // The polyline's counter-clockwise bulge turns clockwise.
    EXPECT_EQ(paths[1]->at("d"), "M -1 0 A 1 1 0 0 0 -3 0");
}

TEST(SvgShapes, AnEntityInATiltedPlaneIsDrawnWhereItLiesInTheWorld) {
    FakeDrawing drawing;
    // Extrusion (0.6, 0, 0.8): by the arbitrary-axis rule the plane's x is
    // world y and its y is (-0.8, 0, 0.6); the elevation 10 lies along the
    // extrusion.  So (1, 0) is at (6, 1) in plan and (2, 5) at (2, 2).
    drawing.entity({{0, "LWPOLYLINE"}, {8, "0"}, {90, "2"}, {70, "0"}, {38, "10"}, {10, "1"}, {20, "0"},
                    {10, "2"}, {20, "5"}, {210, "0.6"}, {220, "0"}, {230, "0.8"}});
    const RenderedSvg svg = render(drawing);
    const auto path = path_numbers(svg.first("path"));
    ASSERT_EQ(path.size(), 4u);
    EXPECT_NEAR(path[0], 6, 1e-12);
    EXPECT_NEAR(path[1], 1, 1e-12);
    EXPECT_NEAR(path[2], 2, 1e-12);
    EXPECT_NEAR(path[3], 2, 1e-12);
}

TEST(SvgShapes, LayersOffOrFrozenAndPaperSpaceAreNotDrawn) {
    FakeDrawing drawing;
    drawing.layer("Shown", 1);
    drawing.layer("Off", -2);
    drawing.layer("Frozen", 3, 1);
    drawing.layer("Locked", 4, 4);  // locked is still drawn
    drawing.entity(line("0", "0", "1", "1", "Shown"));
    drawing.entity(line("0", "0", "2", "2", "OFF"));  // names ignore case
    drawing.entity(line("0", "0", "3", "3", "Frozen"));
    drawing.entity(line("0", "0", "4", "4", "Locked"));
    drawing.entity({{0, "TEXT"}, {8, "Off"}, {10, "0"}, {20, "0"}, {40, "1"}, {1, "hidden"}});
    drawing.entity({{0, "POLYLINE"}, {8, "Frozen"}, {70, "0"}});
    drawing.entity({{0, "VERTEX"}, {8, "Frozen"}, {10, "0"}, {20, "0"}});
    drawing.entity({{0, "VERTEX"}, {8, "Frozen"}, {10, "9"}, {20, "9"}});
    drawing.entity({{0, "SEQEND"}, {8, "Frozen"}});
    dxf::GroupList paper = line("0", "0", "5", "5", "Shown");
    paper.push_back({67, "1"});
    drawing.entity(paper);
    const RenderedSvg svg = render(drawing);

    const auto lines = svg.root.all("line");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->at("x2"), "1");
    EXPECT_EQ(lines[1]->at("x2"), "4");
    EXPECT_TRUE(svg.root.all("text").empty());
    EXPECT_TRUE(svg.root.all("path").empty());
}

TEST(SvgShapes, ColourComesFromTheEntityOrItsLayer) {
    FakeDrawing drawing;
    drawing.layer("Red", 1);
    drawing.layer("White", 7);
    drawing.table_record("LAYER", {{0, "LAYER"}, {2, "Orange"}, {70, "0"}, {62, "1"}, {420, "16744448"}});
    drawing.entity(line("0", "0", "1", "0", "Red"));                // BYLAYER (no 62)
    dxf::GroupList blue = line("0", "0", "2", "0", "Red");
    blue.push_back({62, "5"});
    drawing.entity(blue);                                           // the entity's own colour
    drawing.entity(line("0", "0", "3", "0", "White"));              // 7: dark on our background
    drawing.entity(line("0", "0", "4", "0", "Orange"));             // the layer's true colour
    dxf::GroupList green = line("0", "0", "5", "0", "Red");
    green.push_back({62, "256"});
    green.push_back({420, "65280"});
    drawing.entity(green);                                          // true colour beats 62
    drawing.entity(line("0", "0", "6", "0", "NoSuchLayer"));
    drawing.entity({{0, "TEXT"}, {8, "Red"}, {10, "0"}, {20, "0"}, {40, "1"}, {1, "t"}});
    const RenderedSvg svg = render(drawing);

    const auto lines = svg.root.all("line");
    ASSERT_EQ(lines.size(), 6u);
    const char* expected[] = {"#ff0000", "#0000ff", "#000000", "#ff8000", "#00ff00", "#000000"};
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]->at("stroke"), expected[i]) << i;
    EXPECT_EQ(svg.first("text").at("fill"), "#ff0000");
}

TEST(SvgShapes, EmptyDrawingGivesAValidEmptyPicture) {
    FakeDrawing drawing;
    drawing.entity({{0, "MTEXT"}, {8, "0"}, {10, "500"}, {20, "500"}, {1, "not drawn"}});
    const RenderedSvg svg = render(drawing);
    EXPECT_EQ(svg.root.name, "svg");
    EXPECT_TRUE(svg.shapes().empty());
    const auto box = numbers_in(svg.root.at("viewBox"));
    ASSERT_EQ(box.size(), 4u);
    EXPECT_GT(box[2], 0.0);
    EXPECT_GT(box[3], 0.0);
    EXPECT_GT(attr_number(svg.root, "width"), 0.0);
}

TEST(SvgShapes, FarCoordinatesAreWrittenRelativeToTheOrigin) {
    FakeDrawing drawing;
    drawing.entity(line("512345.75", "6123456.25", "512445.75", "6123556.25"));
    const RenderedSvg svg = render(drawing);
    EXPECT_EQ(svg.drawing().at("data-origin"), "512345 6123456");
    const XmlElement& l = svg.first("line");
    expect_line(l, "0.75", "0.25", "100.75", "100.25");
}

TEST(SvgShapes, MalformedNumbersDoNotBreakThePicture) {
    FakeDrawing drawing;
    drawing.entity(line("nan", "inf", "  12  ", "x"));
    const RenderedSvg svg = render(drawing);
    const XmlElement& l = svg.first("line");
    expect_line(l, "0", "0", "12", "0");
}

// A large picture is drawn in parts on several threads: it must come out
// as the whole picture drawn in one go, polylines cut by no part.
TEST(SvgShapes, ALargePictureDrawnInPartsIsThePictureDrawnWhole) {
    FakeDrawing drawing;
    std::size_t entities = 0;
    for (int i = 0; i < 12000; ++i) {
        const std::string x = std::to_string(i % 97), y = std::to_string(i / 97);
        // Now and then a polyline, and one across each thousand's end (the
        // parts are some thousands long).
        if (i % 1250 == 1249 || entities % 1000 == 998) {
            drawing.entity({{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, "0"}});
            for (int v = 0; v < 3; ++v) drawing.entity({{0, "VERTEX"}, {8, "0"}, {10, x}, {20, std::to_string(i / 97 + v)}});
            drawing.entity({{0, "SEQEND"}, {8, "0"}});
            entities += 5;
        }
        ++entities;
        drawing.entity(i % 3 == 0 ? dxf::GroupList{{0, "TEXT"}, {8, "0"}, {10, x}, {20, y}, {40, "0.5"}, {1, "t" + x}}
                                  : line(x.c_str(), y.c_str(), "3", "4"));
    }
    const RenderedSvg svg = render(drawing);
    const render::Picture whole = render::collect_picture(drawing);
    std::ostringstream expected;
    render::write_svg_document(whole, render::fit_view(whole.extents), expected);
    EXPECT_TRUE(svg.text == expected.str());
    EXPECT_EQ(svg.shapes().size(), whole.shapes.size());
}

TEST(SvgShapes, UnwritableFileIsAnError) {
    FakeDrawing drawing;
    EXPECT_THROW(render::write_svg(drawing, "/nonexistent-folder/picture.svg"), std::runtime_error);
}

}  // namespace
}  // namespace qrv::test
