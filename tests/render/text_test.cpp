// Placement of TEXT entities: justification, rotation, height, width
// factor, the host's control codes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/render/support.h"

namespace qrv::test {
namespace {

constexpr double kCapsPerFontSize = 0.72;
// Lengths are written to a ten-millionth of the view: the tolerance of
// lengths the picture computes (font sizes, fitted lengths).
constexpr double kWritten = 1e-6;

dxf::GroupList text(std::vector<dxf::Group> own) {
    dxf::GroupList groups = {{0, "TEXT"}, {8, "0"}, {10, "1"}, {20, "2"}, {30, "0"}, {40, "2"}, {1, "N 45%%d30'"}};
    for (const dxf::Group& g : own) {
        bool replaced = false;
        for (dxf::Group& existing : groups)
            if (existing.code == g.code) existing = g, replaced = true;
        if (!replaced) groups.push_back(g);
    }
    return groups;
}

// translate(x y) rotate(r) scale(sx sy)
struct Placement {
    double x, y, rotation, sx, sy;
};
Placement placement(const XmlElement& t) {
    const auto n = numbers_in(t.at("transform"));
    EXPECT_EQ(n.size(), 5u) << t.at("transform");
    if (n.size() != 5u) return {};
    return {n[0], n[1], n[2], n[3], n[4]};
}
std::string attribute_or(const XmlElement& e, const std::string& name, const std::string& fallback) {
    return e.has(name) ? e.at(name) : fallback;
}

TEST(SvgText, EachJustificationSitsOnItsPointWithItsAnchorAndBaseline) {
    const struct {
        const char* h72;
        const char* v73;
        double x, y;  // which alignment point carries the text
        const char* anchor;
        double drop;  // baseline below that point, in text heights
    } cases[] = {
        {"0", "0", 1, 2, "start", 0.0},    // left on the baseline: group 10
        {"1", "0", 5, 6, "middle", 0.0},   // center
        {"2", "0", 5, 6, "end", 0.0},      // right
        {"4", "0", 5, 6, "middle", 0.5},   // middle: centred both ways
        {"4", "3", 5, 6, "middle", 0.5},   // middle whatever 73 says
        {"0", "1", 5, 6, "start", -0.3},   // bottom left: descenders on the point
        {"1", "1", 5, 6, "middle", -0.3},
        {"0", "2", 5, 6, "start", 0.5},    // middle left
        {"1", "2", 5, 6, "middle", 0.5},
        {"2", "2", 5, 6, "end", 0.5},
        {"0", "3", 5, 6, "start", 1.0},    // top left
        {"2", "3", 5, 6, "end", 1.0},
    };
    for (const auto& c : cases) {
        FakeDrawing drawing;
        drawing.entity(text({{50, "30"}, {72, c.h72}, {73, c.v73}, {11, "5"}, {21, "6"}, {31, "0"}}));
        const RenderedSvg svg = render(drawing);
        const XmlElement& t = svg.first("text");
        const std::string label = std::string("72=") + c.h72 + " 73=" + c.v73;
        const Placement p = placement(t);
        EXPECT_EQ(p.x, c.x) << label;
        EXPECT_EQ(p.y, c.y) << label;
        EXPECT_EQ(p.rotation, 30) << label;
        EXPECT_EQ(attribute_or(t, "text-anchor", "start"), c.anchor) << label;
        EXPECT_NEAR(std::stod(attribute_or(t, "y", "0")), c.drop * 2.0, 1e-12) << label;
        EXPECT_NEAR(attr_number(t, "font-size") * kCapsPerFontSize, 2.0, kWritten) << label;
    }
}

TEST(SvgText, LabellerTextWithoutVerticalGroupIsCentredOnItsPoint) {
    // What the labeller writes: 72 = 4, no 73, the point in both 10 and 11.
    FakeDrawing drawing;
    drawing.entity({{0, "TEXT"}, {8, "LABEL"}, {1, "123%%d45'30\""}, {10, "100"}, {20, "200"}, {30, "0"},
                    {40, "2.5"}, {41, "0.9"}, {50, "300"}, {72, "4"}, {7, "Standard"},
                    {11, "100"}, {21, "200"}, {31, "0"}});
    const RenderedSvg svg = render(drawing);
    const XmlElement& t = svg.first("text");
    EXPECT_EQ(t.at("transform"), "translate(100 200) rotate(300) scale(0.9 -1)");
    EXPECT_EQ(t.at("text-anchor"), "middle");
    EXPECT_EQ(t.at("y"), "1.25");
    EXPECT_EQ(t.text, "123\u00b045'30\"");
}

TEST(SvgText, TextReadsAlongItsRotationUprightOnScreen) {
    for (double rotation : {0.0, 30.0, 90.0, 135.0, 269.0, 330.0}) {
        FakeDrawing drawing;
        drawing.entity(text({{50, std::to_string(rotation)}, {41, "0.75"}}));
        const Placement p = placement(render(drawing).first("text"));
        // Screen = flip(y) . translate . rotate . scale, applied to text coordinates.
        const double c = std::cos(p.rotation * std::numbers::pi / 180.0);
        const double s = std::sin(p.rotation * std::numbers::pi / 180.0);
        const double a = c * p.sx, b = -s * p.sy;      // first row of rotate . scale
        const double cc = s * p.sx, d = c * p.sy;      // second row
        const double screen[2][2] = {{a, b}, {-cc, -d}};  // flipped
        // Reading direction (text +x) on screen, whose y points down.
        const double angle = std::atan2(-screen[1][0], screen[0][0]) * 180.0 / std::numbers::pi;
        EXPECT_NEAR(std::remainder(angle - rotation, 360.0), 0.0, 1e-9) << rotation;
        EXPECT_NEAR(std::hypot(screen[0][0], screen[1][0]), 0.75, 1e-12) << rotation;
        // Not mirrored: glyphs keep their orientation relative to reading.
        EXPECT_GT(screen[0][0] * screen[1][1] - screen[0][1] * screen[1][0], 0.0) << rotation;
    }
}

TEST(SvgText, WidthFactorIsTheTextsOwnAndAFixedHeightStandsIn) {
    FakeDrawing drawing;
    drawing.table_record("STYLE", {{0, "STYLE"}, {2, "Narrow"}, {70, "0"}, {40, "0"}, {41, "0.8"}});
    drawing.table_record("STYLE", {{0, "STYLE"}, {2, "Fixed"}, {70, "0"}, {40, "3.5"}, {41, "1"}});
    // The host copies a style's width into each text it makes: a text
    // without group 41 has width 1 whatever its style says now.
    drawing.entity(text({{7, "Narrow"}, {41, "0.8"}}));
    drawing.entity(text({{7, "NARROW"}}));
    dxf::GroupList fixed = text({{7, "Fixed"}});
    std::erase_if(fixed, [](const dxf::Group& g) { return g.code == 40; });
    drawing.entity(fixed);
    const RenderedSvg svg = render(drawing);
    const auto texts = svg.root.all("text");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(placement(*texts[0]).sx, 0.8);
    EXPECT_EQ(placement(*texts[1]).sx, 1.0);
    EXPECT_NEAR(attr_number(*texts[2], "font-size") * kCapsPerFontSize, 3.5, kWritten);
}

TEST(SvgText, AlignedAndFittedTextsFillTheirRun) {
    const double run = std::sqrt(32.0);
    const struct {
        const char* mode;
        double height;  // fitted texts keep theirs; aligned ones follow the run
    } cases[] = {{"5", 2.0}, {"3", run / (0.8 * 0.5 * 8)}};  // 8 characters, width 0.5
    for (const auto& c : cases) {
        FakeDrawing drawing;
        drawing.entity(text({{50, "10"}, {72, c.mode}, {73, "2"}, {11, "5"}, {21, "6"}, {41, "0.5"}}));
        const RenderedSvg svg = render(drawing);
        const XmlElement& t = svg.first("text");
        const Placement p = placement(t);
        EXPECT_EQ(p.x, 1) << c.mode;
        EXPECT_EQ(p.y, 2) << c.mode;
        EXPECT_NEAR(p.rotation, 45.0, 1e-12) << c.mode;
        EXPECT_EQ(p.sx, 0.5) << c.mode;
        // The length counts before the width factor stretches it.
        EXPECT_NEAR(attr_number(t, "textLength") * p.sx, run, kWritten) << c.mode;
        EXPECT_EQ(t.at("lengthAdjust"), "spacingAndGlyphs") << c.mode;
        EXPECT_FALSE(t.has("text-anchor")) << c.mode;
        EXPECT_NEAR(attr_number(t, "font-size") * kCapsPerFontSize, c.height, kWritten) << c.mode;
    }
}

TEST(SvgText, MirroringFlagsTurnTheGlyphs) {
    const struct {
        const char* flags;
        double sx, sy;
    } cases[] = {{"0", 1, -1}, {"2", -1, -1}, {"4", 1, 1}, {"6", -1, 1}};
    for (const auto& c : cases) {
        FakeDrawing drawing;
        drawing.entity(text({{71, c.flags}}));
        const Placement p = placement(render(drawing).first("text"));
        EXPECT_EQ(p.sx, c.sx) << c.flags;
        EXPECT_EQ(p.sy, c.sy) << c.flags;
    }
}

TEST(SvgText, TextsAreEscapedAndTakeRoomInTheView) {
    FakeDrawing drawing;
    drawing.entity(text({{1, "a<b & \"c\" 'd' >"}}));
    drawing.entity(text({{1, "WWWWWWWWWW"}, {10, "0"}, {20, "0"}, {40, "10"}}));  // left: runs east
    drawing.entity(text({{1, "WWWWWWWWWW"}, {72, "2"}, {11, "0"}, {21, "0"}, {40, "10"}}));  // right: west
    drawing.entity(text({{1, ""}}));  // nothing to show
    const RenderedSvg svg = render(drawing);
    const auto texts = svg.root.all("text");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->text, "a<b & \"c\" 'd' >");
    const auto box = numbers_in(svg.root.at("viewBox"));
    EXPECT_GT(box[0] + box[2], 60.0);
    EXPECT_LT(box[0], -60.0);
    EXPECT_LT(box[1], -10.0);  // capitals 10 high above the baseline at y = 0
}

}  // namespace
}  // namespace qrv::test
