/*
 * Checks where and how a survey segment is labelled with its bearing and distance. A segment first
 * gets its bearing and length, then either goes to the table if it is short and the table is on,
 * or gets texts on both sides of its midpoint, placed automatically or by an arrangement code. If
 * automatic spacing is on, blanks stretch the bearing along the segment. The engine reads its
 * parameters from global state, so a test changes its own copy and must apply it before labelling.
 * Texts pile up in the drawing during a test, which is why many checks count from the number
 * present before the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/label_params.h"
#include "engine/segment_labeller.h"
#include "engine/survey_geometry.h"
#include "output/bounded_text.h"
#include "tests/output/text_fixture.h"

namespace qrv::test {
namespace {

// Distance from the segment's midpoint to the middle of a text: half the text height plus the
// spacing. It holds only while a test keeps the default values of both.
constexpr double kOffset = 1.65;  // 1.3 / 2 + 1.0
constexpr double kTolerance = 1e-6;

// Text rotations as the labeller gives them (bearing-like) against the
// angle the entity keeps.
double entity_degrees(double bearing_like) {
    // Bearings run clockwise from north, entity angles anticlockwise from east. A bearing-like 135
    // gives -45, which is kept as 315.
    double r = 90 - bearing_like;
    return r < 0 ? r + 360 : r;
}

class SegmentLabeller : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        use_bearing_angles();
        params = default_params();
        copy_text(params.label_type, "Auto");
        // Zero selects the automatic arrangement, so these tests do not use the label type left by
        // the defaults.
        params.explicit_type = 0;
        apply();
    }

    // Replaces the engine's whole set, including the running number and table point that labelling
    // has moved on.
    void apply() { set_engine_params(params); }

    // Both fields are needed: the code counts only while explicit_type is on.
    void arrangement(const char* code) {
        copy_text(params.label_type, code);
        params.explicit_type = 1;
        apply();
    }

    void label(double x1, double y1, double x2, double y2) {
        const ads_point p1 = {x1, y1, 0};
        const ads_point p2 = {x2, y2, 0};
        label_segment(p1, p2);
    }

    static void expect_at(const TextEntity& t, double x, double y, double bearing_like) {
        EXPECT_NEAR(t.align_x, x, kTolerance) << t.text;
        EXPECT_NEAR(t.align_y, y, kTolerance) << t.text;
        EXPECT_NEAR(t.rotation, entity_degrees(bearing_like), 1e-6) << t.text;
    }

    LabelParams params{};
};

TEST_F(SegmentLabeller, DueNorthGetsOneLineToTheWest) {
    // 100 is long enough for bearing and distance on one line. That line takes the upper point, at
    // bearing 0 + 270, which is west of the segment.
    label(0, 0, 0, 100);
    const auto all = texts();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].text, "0%%d00'00\" 100.000");
    EXPECT_EQ(all[0].layer, "Qrv");
    EXPECT_EQ(all[0].justification, 4);
    EXPECT_EQ(all[0].height, 1.3);
    EXPECT_EQ(all[0].width, 1.0);
    EXPECT_EQ(all[0].style, "Standard");
    expect_at(all[0], -kOffset, 50, 0);
}

TEST_F(SegmentLabeller, DueSouthIsPlacedLikeDueNorth) {
    label(0, 100, 0, 0);
    const auto all = texts();
    ASSERT_EQ(all.size(), 1u);
    // The text tells the true bearing 180, while its rotation is turned by half a circle to stay
    // readable. Exactly 180 does not yet exchange the sides, so the label stays in the west.
    EXPECT_EQ(all[0].text, "180%%d00'00\" 100.000");
    expect_at(all[0], -kOffset, 50, 0);
}

TEST_F(SegmentLabeller, DueWestIsLabelledLeftOfTravel) {
    label(100, 0, 0, 0);
    const auto all = texts();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].text, "270%%d00'00\" 100.000");
    // Past 180 the sides are exchanged: the upper point would be north of the segment, and the
    // label goes south, which is left when heading west.
    expect_at(all[0], 50, -kOffset, 90);
}

TEST_F(SegmentLabeller, ShortSegmentGetsTwoTexts) {
    // 20 is below the one-line limit, so the bearing goes above and the distance below.
    label(0, 0, 20, 0);
    const auto all = texts();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].text, "90%%d00'00\"");
    expect_at(all[0], 10, kOffset, 90);
    EXPECT_EQ(all[1].text, "20.000");
    expect_at(all[1], 10, -kOffset, 90);
}

// The one-line limit is ((1.3 * 30) / 1.6) * width factor = 24.375.
TEST_F(SegmentLabeller, OneLineLimitFollowsTheWidthFactor) {
    // A length equal to the limit still gets one line; 24.37 falls short and gets two, which makes
    // three in all. With width 0.5 the limit drops to 12.1875, so 13 fits on one line again.
    label(0, 0, 24.375, 0);
    EXPECT_EQ(texts().size(), 1u);
    label(0, 10, 24.37, 10);
    EXPECT_EQ(texts().size(), 3u);
    params.txtwidth = 0.5;
    apply();
    label(0, 20, 13, 20);
    EXPECT_EQ(texts().size(), 4u);
}

// Expected placement for one direction of travel, with angles as bearings. The rotation r is the
// segment's bearing brought below 180, u is r + 270 within the circle, and l is opposite u. For
// 135: u = 405 - 360 = 45 and l = 225.
struct SideCase {
    double dx, dy;  // direction of the segment from its first point
    double u;       // direction of the upper point from the midpoint
    double l;
    double r;       // text rotation
    // Tells whether the automatic arrangement puts the bearing at l instead of u; true for
    // bearings past 180.
    bool exchanged;
};

const SideCase kSides[] = {
    {0, 1, 270, 90, 0, false},   {1, 1, 315, 135, 45, false},  {1, 0, 0, 180, 90, false},
    {1, -1, 45, 225, 135, false}, {-1, -1, 315, 135, 45, true}, {-1, 0, 0, 180, 90, true},
    {-1, 1, 45, 225, 135, true},
};

TEST_F(SegmentLabeller, UpperAndLowerPointsByCode) {
    arrangement("B/D");
    // The exchanged column is deliberately left out: with an explicit code the bearing goes to u
    // and the distance to l in all directions.
    for (const SideCase& c : kSides) {
        const double k = 5;  // short: no one-line label would matter here
        const double mx = k * c.dx / 2;
        const double my = k * c.dy / 2;
        const std::size_t before = texts().size();
        label(0, 0, k * c.dx, k * c.dy);
        const auto all = texts();
        ASSERT_EQ(all.size(), before + 2);
        const TextEntity& bearing = all[before];
        const TextEntity& distance = all[before + 1];
        // Sine goes with x and cosine with y, because the angle counts from north.
        expect_at(bearing, mx + kOffset * std::sin(c.u / 180 * M_PI), my + kOffset * std::cos(c.u / 180 * M_PI),
                  c.r);
        expect_at(distance, mx + kOffset * std::sin(c.l / 180 * M_PI), my + kOffset * std::cos(c.l / 180 * M_PI),
                  c.r);
    }
}

TEST_F(SegmentLabeller, AutomaticArrangementExchangesPastSouth) {
    for (const SideCase& c : kSides) {
        const double k = 5;
        const double mx = k * c.dx / 2;
        const double my = k * c.dy / 2;
        const std::size_t before = texts().size();
        label(0, 0, k * c.dx, k * c.dy);
        const auto all = texts();
        ASSERT_EQ(all.size(), before + 2);
        // Heading 225, for example, the bearing text goes to l = 135, south-east of the midpoint,
        // where the code B/D would put it at 315.
        const double first = c.exchanged ? c.l : c.u;
        const double second = c.exchanged ? c.u : c.l;
        // The bearing goes left of the direction of travel, the distance right.
        EXPECT_NE(all[before].text.find("%%d"), std::string::npos);
        expect_at(all[before], mx + kOffset * std::sin(first / 180 * M_PI),
                  my + kOffset * std::cos(first / 180 * M_PI), c.r);
        expect_at(all[before + 1], mx + kOffset * std::sin(second / 180 * M_PI),
                  my + kOffset * std::cos(second / 180 * M_PI), c.r);
    }
}

TEST_F(SegmentLabeller, CodeB_DAt225HasNoExchange) {
    arrangement("B/D");
    label(10, 10, 0, 0);
    const auto all = texts();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].text, "225%%d00'00\"");
    EXPECT_LT(all[0].align_x, 5);  // north-west of the midpoint
    EXPECT_GT(all[0].align_y, 5);
    EXPECT_EQ(all[1].text, "14.142");
    EXPECT_GT(all[1].align_x, 5);
    EXPECT_NEAR(all[1].rotation, entity_degrees(45), 1e-6);
}

TEST_F(SegmentLabeller, ArrangementCodes) {
    struct Case {
        const char* code;
        std::vector<std::string> made;  // texts in the order made, "U:" above, "L:" below
    };
    const std::string b = "90%%d00'00\"";
    const std::string d = "50.000";
    // Letters before the slash go above, those after it below, and letters on the same side share
    // one text in the order written. A code without a slash makes nothing at all, even Auto, once
    // it is set as explicit. The length 50 is over the one-line limit, yet B/D still gives two
    // texts: the code decides, not the length.
    const Case cases[] = {
        {"B/", {"U:" + b}},
        {"D/", {"U:" + d}},
        {"/B", {"L:" + b}},
        {"/D", {"L:" + d}},
        {"/BD", {"L:" + b + " " + d}},
        {"/DB", {"L:" + d + " " + b}},
        {"BD/", {"U:" + b + " " + d}},
        {"DB/", {"U:" + d + " " + b}},
        {"B/D", {"U:" + b, "L:" + d}},
        {"D/B", {"L:" + b, "U:" + d}},
        {"bd/", {"U:" + b + " " + d}},
        {"d/b", {"L:" + b, "U:" + d}},
        {"BD", {}},
        {"table", {}},
        {"Auto", {}},
        {"", {}},
    };
    // Each code gets its own segment 20 higher, so the sign of the offset from y tells above from
    // below.
    double y = 0;
    for (const Case& c : cases) {
        arrangement(c.code);
        const std::size_t before = texts().size();
        label(0, y, 50, y);  // due east: upper is north of the segment
        const auto all = texts();
        std::vector<std::string> made;
        for (std::size_t i = before; i < all.size(); ++i) {
            made.push_back((all[i].align_y > y ? "U:" : "L:") + all[i].text);
        }
        EXPECT_EQ(made, c.made) << "code " << c.code;
        y += 20;
    }
}

TEST_F(SegmentLabeller, LabelsRunAlongTheRoundedBearing) {
    params.round = 1;
    apply();
    const double bearing = 45.5125;
    const ads_point a = {0, 0, 0};
    ads_point b;
    // The real end lies at 45.5125, which is 45 30' 45"; the label shows 50 seconds after rounding
    // to tens.
    polar_point(bearing, 100, a, b);
    label_segment(a, b);
    const auto all = texts();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].text, "45%%d30'50\" 100.000");
    // B4 = 45.5139 (four decimals of 45 + 30/60 + 50/3600).
    EXPECT_NEAR(all[0].rotation, 90 - 45.5139, 1e-8);
    // The texts are placed beside the midpoint of a segment drawn from the same start at the
    // bearing shown, not beside the midpoint of the real one.
    ads_point shown_end;
    polar_point(45 + 30.0 / 60 + 50.0 / 3600, 100, a, shown_end);
    const double u = 45.5139 + 270 - 360;
    EXPECT_NEAR(all[0].align_x, shown_end[0] / 2 + kOffset * std::sin(u / 180 * M_PI), 1e-6);
    EXPECT_NEAR(all[0].align_y, shown_end[1] / 2 + kOffset * std::cos(u / 180 * M_PI), 1e-6);
}

TEST_F(SegmentLabeller, CallersPointsAndElevationStayOut) {
    // The heights differ by 30, which would make the slope distance about 104.4. The label must
    // show the plan distance 100, and the text must lie at height 0.
    const ads_point p1 = {0, 0, 50};
    const ads_point p2 = {0, 100, 80};
    label_segment(p1, p2);
    EXPECT_EQ(p1[2], 50.0);
    EXPECT_EQ(p2[1], 100.0);
    const auto all = texts();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].text, "0%%d00'00\" 100.000");
    EXPECT_EQ(all[0].z, 0.0);
}

TEST_F(SegmentLabeller, CoincidentPointsAreLabelledAsZero) {
    // Equal points have no direction, so the bearing counts as 0: the texts go west and east of
    // the point, and the length 0 puts them on two lines.
    label(5, 5, 5, 5);
    const auto all = texts();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].text, "0%%d00'00\"");
    expect_at(all[0], 5 - kOffset, 5, 0);
    EXPECT_EQ(all[1].text, "0.000");
    expect_at(all[1], 5 + kOffset, 5, 0);
}

// A label with its bearing alone would pass for a labelled segment.
TEST_F(SegmentLabeller, ASegmentWhoseDistanceCannotBeWrittenGetsNoLabel) {
    // Both values are refused by distance_text. The bearing could still be written, but the whole
    // label is held back and a message names the segment's length instead.
    for (const int decimals : {17, -2}) {
        SCOPED_TRACE(decimals);
        params.decimal = decimals;
        apply();
        label(0, 0, 0, 100);
        EXPECT_TRUE(texts().empty());
        EXPECT_NE(output().find("\nSegment of length 100 not labelled: its distance cannot be written with"),
                  std::string::npos);
    }
    params.decimal = 3;
    apply();
    // Here the decimals are fine and the number itself is too long for the distance text.
    label(0, 0, 0, 1e55);
    EXPECT_TRUE(texts().empty());
    EXPECT_NE(output().find("\nSegment of length 1e+55 not labelled"), std::string::npos);
}

// Switches from anywhere count as on when they are not 0.
TEST_F(SegmentLabeller, AnyNonZeroSwitchIsOn) {
    // Odd values, one of them negative, to catch a test for equality with 1 or for greater than 0.
    params.table_on = 5;
    params.kord = -3;
    params.round = 7;
    apply();
    label(0, 0, 5.1175, 0.0001);  // short: to the table, with coordinates
    const auto table = texts_on("table");
    // Six texts show that the table and the coordinates are both on; without coordinates there
    // would be four.
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table[2].text, "90%%d00'00\"");  // 89 59' 56", its seconds rounded to tens
    // End point again with y first: 0.0001 shows as 0.000, and x as 5.118.
    EXPECT_EQ(table[4].text, "0.000");
    EXPECT_EQ(table[5].text, "5.118");
}

TEST_F(SegmentLabeller, ShortSegmentsGoToTheTable) {
    params.table_on = 1;
    params.table_max = 9;
    params.table_pt[0] = 100;
    params.table_pt[1] = 200;
    apply();
    // Just under table_max. The limit itself is excluded: the segment of length 9 further down
    // gets its two ordinary texts and leaves the table unchanged.
    label(0, 0, 8.999, 0);
    EXPECT_TRUE(texts_on("Qrv").empty());
    const auto table = texts_on("table");
    ASSERT_EQ(table.size(), 4u);  // number on the segment, then number, bearing, distance
    EXPECT_EQ(table[0].text, "1");
    EXPECT_EQ(table[0].justification, 4);
    // The number goes to the second label point, right of the direction of travel.
    expect_at(table[0], 8.999 / 2, -kOffset, 90);
    EXPECT_EQ(table[2].text, "90%%d00'00\"");
    EXPECT_EQ(table[3].text, "8.999");
    // The engine counts in active_params; the fixture's own copy still says 1, so another apply
    // would start the numbering over.
    EXPECT_EQ(active_params.linenum, 2);

    label(0, 10, 9, 10);
    EXPECT_EQ(texts_on("Qrv").size(), 2u);
    EXPECT_EQ(texts_on("table").size(), 4u);
}

TEST_F(SegmentLabeller, AutomaticOneLineSpreadsTheBearing) {
    params.auto_spc_on = 1;
    // A text height and auto_spc of 1 make a character one unit wide, so that room and blanks can
    // be counted directly. The 7 is the length of "100.000".
    params.txt_h = 1;
    params.auto_spc = 1;
    params.spacing = 0;
    apply();
    // cw = 1: free = (100 - 6 - 7) / 4 = 21.75, so 22 blanks after each symbol.
    label(0, 0, 100, 0);
    const auto all = texts();
    ASSERT_EQ(all.size(), 1u);
    const std::string blanks(22, ' ');
    // The blanks after the seconds are followed by the ordinary blank before the distance, so 23
    // stand there.
    EXPECT_EQ(all[0].text, "90%%d" + blanks + "00'" + blanks + "00\"" + blanks + " 100.000");
}

TEST_F(SegmentLabeller, CodesSpreadTheBearingAsTheirRowSays) {
    params.auto_spc_on = 1;
    params.txt_h = 1;
    params.auto_spc = 1;
    apply();
    // cw = 1, len 50: mode "B" frees (50 - 6) / 4 = 11 blanks, mode "BD"
    // (50 - 6 - 6) / 4 = 9.5, rounded to 10.
    const std::string b11(11, ' ');
    const std::string b10(10, ' ');
    struct Case {
        const char* code;
        std::string text;
    };
    // With the bearing alone there are no blanks after the seconds; with the distance behind it
    // there are. DB/ is not stretched.
    const Case cases[] = {
        {"B/", "90%%d" + b11 + "00'" + b11 + "00\""},
        {"BD/", "90%%d" + b10 + "00'" + b10 + "00\"" + b10 + " 50.000"},
        {"DB/", "50.000 90%%d00'00\""},
    };
    double y = 0;
    for (const Case& c : cases) {
        arrangement(c.code);
        label(0, y, 50, y);
        EXPECT_EQ(texts().back().text, c.text) << c.code;
        y += 20;
    }
}

// Calls the spreading step directly, without a segment, to reach its limits and modes.
class SpreadBearing : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        LabelParams p = default_params();
        p.txt_h = 1;  // with auto_spc 1 and the style's width 1: cw = 1
        p.auto_spc = 1;
        set_engine_params(p);
    }
    // The distance takes up room only in mode BD; mode B ignores the default given here.
    std::string spread(double len, const char* mode, const char* distance = "100.000") {
        char out[LABEL_TEXT_SIZE];
        spread_bearing(len, distance, mode, "45", "30", "50", out);
        return out;
    }
};

TEST_F(SpreadBearing, BlanksAfterTheSymbols) {
    const std::string b22(22, ' ');
    // (100 - 6 - 7) / 4 = 21.75, rounded to 22. Mode B leaves out the distance, so length 98 gives
    // (98 - 6) / 4 = 23.
    EXPECT_EQ(spread(100, "BD"), "45%%d" + b22 + "30'" + b22 + "50\"" + b22);
    EXPECT_EQ(spread(100, "bd"), spread(100, "BD"));
    const std::string b23(23, ' ');
    EXPECT_EQ(spread(98, "B"), "45%%d" + b23 + "30'" + b23 + "50\"");
    EXPECT_EQ(spread(2, "B"), "45%%d30'50\"");   // no room
    EXPECT_EQ(spread(100, "X"), "45%%d30'50\"");  // unknown mode
    // However long the segment, a gap gets at most 149 blanks.
    const std::string b149(149, ' ');
    const std::string capped = spread(706, "B");  // a free room of 700: n = 175
    EXPECT_EQ(capped, "45%%d" + b149 + "30'" + b149 + "50\"");
}

TEST_F(SpreadBearing, CharacterWidthFollowsScaleSquared) {
    LabelParams p = default_params();
    // The scale acts on both the text height and auto_spc. At 500 each is halved, so their product
    // drops to a quarter: 1.3 * 1.983 / 4 = 0.644475.
    p.scale = 500;
    set_engine_params(p);
    // cw = (0.65 * 0.9915) = 0.644475: free = (100 - 6 * cw) / 4 = 24.03.
    const std::string b24(24, ' ');
    EXPECT_EQ(spread(100, "B"), "45%%d" + b24 + "30'" + b24 + "50\"");
}

}  // namespace
}  // namespace qrv::test
