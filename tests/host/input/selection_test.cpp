// acedSSGet at the ordinary selection prompt and in mode "X", filter lists,
// and the selection-set functions.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "host/input/selection_filter.h"
#include "tests/host/input/plan_fixture.h"

namespace qrv::test {
namespace {

class Selection : public PlanFixture {
protected:
    // Answers the selection prompt with the lines (an empty line is added to
    // end it); the status, and the set's members when there is one.
    int select(std::vector<std::string> lines, std::vector<dxf::RecordId>* found = nullptr,
               const resbuf* filter = nullptr) {
        lines.emplace_back("");
        answers(std::move(lines));
        ads_name ss = {0, 0};
        const int status = acedSSGet(nullptr, nullptr, nullptr, filter, ss);
        // Members are read before the set is freed, because a freed name is refused. On any other
        // status found keeps its earlier contents, so callers have to check the status as well.
        if (status == RTNORM && found != nullptr) *found = members(ss);
        if (status == RTNORM) acedSSFree(ss);
        return status;
    }

    // In the order SetUp adds them, which is also database order. The VERTEX and SEQEND records
    // are left out because they belong to the polyline. FilterCase refers to these entries by
    // position, so a change of order here changes what its numbers mean.
    std::vector<dxf::RecordId> all() { return {line_a, line_b, circle, bulged, polyline, text}; }

    // A pick (a point or a window) and the one entity it selects, or none.
    struct PickCase {
        std::string line;
        std::optional<dxf::RecordId> expected;
    };
    void expect_picks(const std::vector<PickCase>& cases) {
        for (const PickCase& c : cases) {
            SCOPED_TRACE(c.line);
            std::vector<dxf::RecordId> found;
            const int status = select({c.line}, &found);
            if (c.expected) {
                // A failure here leaves the helper, so the remaining picks in the list are not
                // tried.
                ASSERT_EQ(status, RTNORM);
                EXPECT_EQ(found, std::vector<dxf::RecordId>{*c.expected});
            } else {
                EXPECT_EQ(status, RTERROR);
                // The printed count tells a pick that ran and missed from an RTERROR with another
                // cause.
                EXPECT_NE(output().find("0 found"), std::string::npos);
            }
        }
    }
};

TEST_F(Selection, AllTakesMainEntitiesInDatabaseOrder) {
    std::vector<dxf::RecordId> found;
    ASSERT_EQ(select({"all"}, &found), RTNORM);
    EXPECT_EQ(found, all());
    EXPECT_NE(output().find("\nSelect objects: all\n6 found"), std::string::npos);
}

// A drawing this large is tested on several threads: the same entities, in
// the same order, as one thread would take; and the set holding them all
// grows without losing or repeating one.
TEST_F(Selection, AllOfALargeDrawingLeavesOutPaperSpaceAndFrozenLayers) {
    // The 1 in group 70 marks the layer as frozen. The lines below name it hIDDEN, so leaving them
    // out depends on a layer lookup that ignores case.
    drawing().append_table_record("LAYER", {{0, "LAYER"}, {2, "Hidden"}, {70, "1"}, {62, "7"}, {6, "CONTINUOUS"}});
    std::vector<dxf::RecordId> expected = all();
    for (int i = 0; i < 30000; ++i) {
        const std::string x = std::to_string(i);
        const bool frozen = i % 7 == 0, paper = i % 11 == 0;
        dxf::GroupList line{{0, "LINE"}, {8, frozen ? "hIDDEN" : "0"}};
        if (paper) line.push_back({67, "1"});
        line.insert(line.end(), {{10, x}, {20, "100"}, {30, "0"}, {11, x}, {21, "110"}, {31, "0"}});
        const dxf::RecordId id = add_entity(line);
        // Ids are collected as the lines are added, so the comparison checks the order as well as
        // the contents.
        if (!frozen && !paper) expected.push_back(id);
    }
    std::vector<dxf::RecordId> found;
    ASSERT_EQ(select({"ALL"}, &found), RTNORM);
    EXPECT_EQ(found, expected);
    // Each once, however often it is selected.
    ASSERT_EQ(select({"ALL", "ALL"}, &found), RTNORM);
    EXPECT_EQ(found, expected);
    // The second ALL finds every entity again, so the number of duplicates equals the size of the
    // set.
    EXPECT_NE(output().find(" (" + std::to_string(expected.size()) + " duplicates)"), std::string::npos);
}

TEST_F(Selection, WindowsAndCrossings) {
    struct Case {
        const char* line;
        std::vector<dxf::RecordId> expected;
    };
    // W takes what lies wholly inside the box, C also what the box touches. The circle spans 40 to
    // 60 both ways, so a window from x = 41 cuts off its left edge, while the crossing from 55,55
    // meets its curve near (57.07,57.07). The corners of a window are sorted first, so they may
    // come in any order.
    const std::vector<Case> cases = {
        {"W -1,-1 11,1", {line_a}},
        {"w 11,6 -1,-1", {line_a, line_b}},  // corners in any order
        {"W 39,39 61,61", {circle}},
        {"W 41,39 61,61", {}},               // the circle sticks out
        {"W 19,-6 31,1", {bulged}},
        {"W 19,-4 31,1", {}},                // the arc dips to y = -5
        {"W 59,-1 71,11", {polyline}},
        {"W -1,19 9,23", {text}},
        {"W -1,19 4,23", {}},                // five characters reach past x = 4
        {"C 5,-1 6,1", {line_a}},
        {"C 48,48 52,52", {}},               // inside the circle, touching no curve
        {"C 55,55 70,70", {circle}},
        {"C 24,-6 26,-4", {bulged}},
        {"C 24,1 26,4", {}},                 // above the chord: the arc is not there
        {"C 65,4 75,6", {polyline}},
        {"C 1,19.5 2,20.5", {text}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<dxf::RecordId> found;
        const int status = select({c.line}, &found);
        // An empty selection gives an error status and no set, so there is no list to compare.
        if (c.expected.empty()) {
            EXPECT_EQ(status, RTERROR);
        } else {
            EXPECT_EQ(status, RTNORM);
            EXPECT_EQ(found, c.expected);
        }
        // A window that catches nothing is still a valid answer, so it must not stop the script as
        // a refused line does.
        EXPECT_FALSE(session().failed());
    }
}

TEST_F(Selection, PointsFindTheNearestEntityWithinThePickDistance) {
    // Distances are taken to the drawn curve: (50,40.2) is 9.8 from the circle's centre, so 0.2
    // from the curve, and (5,4.8) is 0.2 below line_b. (25,5) mirrors the lowest point of the
    // bulge across its chord, where nothing is drawn, so a bulge read with the wrong sign would be
    // caught.
    expect_picks({
        {"5,0.1", line_a},     {"5,4.8", line_b},   {"60,50", circle},  {"50,40.2", circle},
        {"25,-5", bulged},     {"70,5", polyline},  {"3,21", text},     {"25,5", std::nullopt},
        {"50,50", std::nullopt},  // the centre of the circle is far from its curve
    });
}

TEST_F(Selection, ArcsBulgesAndMirroredShapes) {
    const dxf::RecordId quarter =  // from (105,0) round to (100,5)
        add_entity({{0, "ARC"}, {8, "0"}, {10, "100"}, {20, "0"}, {40, "5"}, {50, "0"}, {51, "90"}});
    // The start angle is greater than the end angle, so the arc runs on through 360. A plain check
    // that the angle lies between start and end would reject all of it, even (305,0) at angle 0;
    // (295,0) at 180 degrees is truly off the arc.
    const dxf::RecordId wrapping =  // the right half, through angle 0
        add_entity({{0, "ARC"}, {8, "0"}, {10, "300"}, {20, "0"}, {40, "5"}, {50, "270"}, {51, "90"}});
    // An extrusion of (0,0,-1) reverses the x axis, so the stored centre x of -200 lies at 200 in
    // the drawing, and the quarter from 0 to 90 degrees becomes the upper left one.
    const dxf::RecordId mirrored =  // seen from below: centre (200,0), from (200,5) round to (195,0)
        add_entity({{0, "ARC"}, {8, "0"}, {10, "-200"}, {20, "0"}, {40, "5"}, {50, "0"}, {51, "90"},
                    {210, "0"}, {220, "0"}, {230, "-1"}});
    // The same square is drawn twice, closed here and open at x = 600. Its left side exists only
    // when closed, so (400,5) finds an entity and (600,5) does not.
    const dxf::RecordId closed = add_lwpolyline({{400, 0}, {410, 0}, {410, 10}, {400, 10}}, true);
    add_lwpolyline({{600, 0}, {610, 0}, {610, 10}, {600, 10}}, false);
    // A bulge is the tangent of a quarter of the arc's angle, so 1 and -1 are half circles and the
    // sign gives the turning direction. The centre is (505,0) and the radius 5, which puts the top
    // at (505,5).
    const dxf::RecordId above =  // clockwise from (500,0) to (510,0): over the chord
        add_entity({{0, "LWPOLYLINE"}, {8, "0"}, {90, "2"}, {70, "0"}, {10, "500"}, {20, "0"}, {42, "-1"},
                    {10, "510"}, {20, "0"}});
    // The x and y offset at 45 degrees on a radius of 5, about 3.54. (103.54,3.54) is the middle
    // of quarter and (196.46,3.54) the middle of mirrored; (203.54,3.54) would be on mirrored if
    // only its centre were reversed and not its angles.
    const double r = 5 / std::sqrt(2.0);
    // Windows need the true extent of each arc. The end points of wrapping are at x = 300, so the
    // window from 299 holds it and the one from 301 does not.
    expect_picks({
        {std::to_string(100 + r) + "," + std::to_string(r), quarter},
        {"95,0", std::nullopt},
        {std::to_string(200 - r) + "," + std::to_string(r), mirrored},
        {std::to_string(200 + r) + "," + std::to_string(r), std::nullopt},
        {"305,0", wrapping},
        {"295,0", std::nullopt},
        {"400,5", closed},  // on the closing side
        {"600,5", std::nullopt},
        {"505,5", above},
        {"505,-5", std::nullopt},
        {"W 99,-1 106,6", quarter},
        {"W 299,-6 306,6", wrapping},
        {"W 301,-6 306,6", std::nullopt},
        {"W 194,-1 201,6", mirrored},
        {"W 499,-1 511,6", above},
    });
}

TEST_F(Selection, LastAndHandles) {
    std::vector<dxf::RecordId> found;
    ASSERT_EQ(select({"L"}, &found), RTNORM);
    EXPECT_EQ(found, std::vector<dxf::RecordId>{text});
    ASSERT_EQ(select({"H " + drawing().handle(circle) + " " + drawing().handle(line_a)}, &found), RTNORM);
    // Handles are taken in the order typed, not in database order: circle comes first although
    // line_a was added before it.
    EXPECT_EQ(found, (std::vector<dxf::RecordId>{circle, line_a}));
    // Handles are hexadecimal and read in any case.
    std::string lower = drawing().handle(polyline);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_EQ(select({"h " + lower}, &found), RTNORM);
    EXPECT_EQ(found, std::vector<dxf::RecordId>{polyline});
}

TEST_F(Selection, LastIsTheOwnerWhenTheDrawingEndsInSubEntities) {
    // The drawing now ends in a VERTEX and a SEQEND, so L has to go back past both to the POLYLINE
    // that owns them.
    const dxf::RecordId last = add_entity({{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, "0"}});
    add_entity({{0, "VERTEX"}, {8, "0"}, {10, "0"}, {20, "0"}});
    add_entity({{0, "SEQEND"}, {8, "0"}});
    std::vector<dxf::RecordId> found;
    ASSERT_EQ(select({"L"}, &found), RTNORM);
    EXPECT_EQ(found, std::vector<dxf::RecordId>{last});
}

TEST_F(Selection, LinesAddUpInOrderAndEachEntityComesOnce) {
    std::vector<dxf::RecordId> found;
    // The set grows to 1, 2, 6 and 6 members. The crossing takes the circle and the point adds
    // line_a; then all finds six, two of them already in the set, and appends the other four in
    // database order. The last pick finds the circle again and adds nothing.
    ASSERT_EQ(select({"C 48,48 61,61", "5,0", "all", "60,50"}, &found), RTNORM);
    EXPECT_EQ(found, (std::vector<dxf::RecordId>{circle, line_a, line_b, bulged, polyline, text}));
    const std::string printed = output();
    EXPECT_NE(printed.find("\n1 found, 2 total"), std::string::npos) << printed;
    EXPECT_NE(printed.find("\n6 found (2 duplicates), 6 total"), std::string::npos) << printed;
    EXPECT_NE(printed.find("\n1 found (1 duplicate), 6 total"), std::string::npos) << printed;
}

// Each in a session of its own: the refusal ends the run.
class RefusedSelection : public Selection, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedSelection, StopsTheScriptAtItsLine) {
    answers({"L", GetParam(), ""});
    ads_name ss;
    EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTCAN);
    EXPECT_TRUE(session().failed());
    EXPECT_NE(session().failure().find("answers:2:"), std::string::npos) << session().failure();
}

INSTANTIATE_TEST_SUITE_P(Words, RefusedSelection,
                         ::testing::Values("FOO", "W 1,1", "W a,b c,d", "C 1,1 2,2 3,3", "H", "ALL more"));

TEST_F(Selection, UnknownHandleIsRefused) {
    // The first handle is valid, so this shows that one unknown handle is enough to refuse the
    // line, and that the message names it.
    answers({"H " + drawing().handle(line_a) + " FFFFF", ""});
    ads_name ss;
    EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTCAN);
    EXPECT_NE(session().failure().find("FFFFF"), std::string::npos) << session().failure();
}

TEST_F(Selection, NothingSelectedIsAnErrorAndEscCancels) {
    EXPECT_EQ(select({}), RTERROR);
    answers({"ALL", "ESC"});
    ads_name ss;
    // Esc drops the whole selection, even though ALL had already found entities.
    EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTCAN);
    answers({"ALL"});  // the answers run out before the selection ends
    EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTCAN);
    EXPECT_TRUE(session().failed());
}

// One filter as pairs of group code and pattern. An entity has to match every pair: LINE with
// layer 0 leaves out line_b, which is on ROAD.
struct FilterCase {
    std::vector<std::pair<int, const char*>> items;
    std::vector<int> expected;  // indices into all()
};

TEST_F(Selection, FilterListsOnTypeAndLayer) {
    const std::vector<FilterCase> cases = {
        {{{RTDXF0, "LINE"}}, {0, 1}},
        {{{0, "line"}}, {0, 1}},
        {{{RTDXF0, "*POLYLINE"}}, {3, 4}},
        {{{RTDXF0, "LINE,CIRCLE"}}, {0, 1, 2}},
        {{{RTDXF0, "~LINE"}}, {2, 3, 4, 5}},
        {{{8, "road"}}, {1}},
        {{{RTDXF0, "LINE"}, {8, "0"}}, {0}},
        {{{RTDXF0, "ARC"}}, {}},
    };
    for (const FilterCase& c : cases) {
        resbuf* filter = nullptr;
        // Each new item is linked in front of those already made, so going through the pairs
        // backwards leaves the list in the order written.
        for (auto it = c.items.rbegin(); it != c.items.rend(); ++it) {
            // Type 0 would end acutBuildList's arguments: the item is made
            // as RTDXF0 and given the group code itself.
            resbuf* item = acutBuildList(it->first == 0 ? RTDXF0 : it->first, it->second, 0);
            ASSERT_NE(item, nullptr);
            item->restype = static_cast<short>(it->first);
            item->rbnext = filter;
            filter = item;
        }
        SCOPED_TRACE(c.items.front().second);
        std::vector<dxf::RecordId> found;
        const int status = select({"ALL"}, &found, filter);
        std::vector<dxf::RecordId> expected;
        // Turns positions into record ids, which are known only once SetUp has run.
        for (int i : c.expected) expected.push_back(all()[static_cast<std::size_t>(i)]);
        if (expected.empty()) {
            EXPECT_EQ(status, RTERROR);
        } else {
            EXPECT_EQ(status, RTNORM);
            EXPECT_EQ(found, expected);
        }
        // Fewer than six expected means that the filter rejected at least one entity, and the
        // prompt has to report that.
        if (expected.size() < 6) {
            EXPECT_NE(output().find("filtered out."), std::string::npos);
        }
        acutRelRb(filter);
    }
}

TEST_F(Selection, FilterOnAnOperatorIsRefused) {
    resbuf* filter = acutBuildList(-4, "<OR", RTDXF0, "LINE", -4, "OR>", 0);
    ads_name ss;
    // No answers were given, and a prompt without answers ends in RTCAN, so RTERROR shows that the
    // filter itself was refused.
    EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, filter, ss), RTERROR);
    acutRelRb(filter);
}

TEST_F(Selection, ModeXSelectsWithoutAsking) {
    resbuf* filter = acutBuildList(RTDXF0, "TEXT,CIRCLE", 0);
    ads_name ss;
    // No answers are given here either, so RTNORM together with the empty output below shows that
    // mode X does not prompt.
    ASSERT_EQ(acedSSGet("X", nullptr, nullptr, filter, ss), RTNORM);
    // The pattern names TEXT first, but the set follows database order.
    EXPECT_EQ(members(ss), (std::vector<dxf::RecordId>{circle, text}));
    EXPECT_EQ(output(), "");
    acedSSFree(ss);
    acutRelRb(filter);
}

TEST_F(Selection, SetFunctions) {
    ads_name a, b, ss, empty;
    name_of(line_a, a);
    name_of(line_b, b);
    // Two nulls make an empty set; an entity with a null set, as below, makes a new set holding
    // that entity.
    ASSERT_EQ(acedSSAdd(nullptr, nullptr, empty), RTNORM);
    EXPECT_TRUE(members(empty).empty());
    ASSERT_EQ(acedSSAdd(a, nullptr, ss), RTNORM);
    // Adding a member again succeeds but stores no second copy, as the member list below shows.
    EXPECT_EQ(acedSSAdd(a, ss, ss), RTNORM);  // result may be the set itself
    EXPECT_EQ(acedSSAdd(b, ss, ss), RTNORM);
    EXPECT_EQ(members(ss), (std::vector<dxf::RecordId>{line_a, line_b}));

    ads_name out;
    // Indices start at 0, so a set of two has only 0 and 1.
    EXPECT_EQ(acedSSName(ss, 2, out), RTERROR);
    EXPECT_EQ(acedSSName(ss, -1, out), RTERROR);
    const ads_name bogus = {a[0], 999999};
    EXPECT_EQ(acedSSAdd(bogus, ss, ss), RTERROR);
    EXPECT_EQ(acedSSAdd(a, a, out), RTERROR);  // an entity name is no set

    // Copied before the free, so the checks below use the old name whatever acedSSFree leaves in
    // ss.
    const ads_name freed = {ss[0], ss[1]};
    EXPECT_EQ(acedSSFree(ss), RTNORM);
    EXPECT_EQ(acedSSFree(freed), RTERROR);
    int32_t length;
    EXPECT_EQ(acedSSLength(freed, &length), RTERROR);
    // A new set never takes a freed set's name.
    ads_name next;
    ASSERT_EQ(acedSSAdd(nullptr, nullptr, next), RTNORM);
    // If names were reused, an old copy such as freed would quietly refer to the new set instead
    // of being refused.
    EXPECT_NE(next[1], freed[1]);
    acedSSFree(next);
    acedSSFree(empty);
}

TEST(WildcardMatch, PatternsOfTheHost) {
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    };
    // Case is ignored and the pattern must cover the whole text, so LIN does not match LINE. #
    // stands for a digit, @ for a letter and . for a character that is neither; ? needs exactly
    // one character, while * may match none. A leading ~ reverses the result, also inside
    // brackets, commas part alternatives, and a backquote makes the next character literal. A [
    // that is never closed stands for itself.
    const Case cases[] = {
        {"LINE", "line", true},        {"LINE", "LIN", false},        {"LWPOLYLINE", "*LINE", true},
        {"LINE", "*LINE", true},       {"LINE", "L?NE", true},        {"LNE", "L?NE", false},
        {"A1", "A#", true},            {"AB", "A#", false},           {"1B", "#@", true},
        {"A-", "A.", true},            {"AB", "A.", false},           {"B", "[ABC]", true},
        {"D", "[A-C]", false},         {"D", "[~A-C]", true},         {"ROAD", "~ROAD", false},
        {"RAIL", "~ROAD", true},       {"CIRCLE", "LINE,CIRCLE", true}, {"ARC", "LINE,CIRCLE", false},
        {"A,B", "A`,B", true},         {"A*", "A`*", true},           {"AB", "A`*", false},
        {"", "*", true},               {"", "?", false},              {"X", "", false},
        {"ROAD EDGE", "ROAD*", true},  {"[", "[", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wildcard_match(c.text, c.pattern), c.matches) << c.text << " ~ " << c.pattern;
}

}  // namespace
}  // namespace qrv::test
