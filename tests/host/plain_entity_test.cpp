/*
 * Checks that acdbEntMake stores the same groups whether a list is read in one pass or the general
 * way, and that a layer is looked up by its present name. Each case list is made as it stands and
 * again as a copy with a closing -3 item, and the status and stored groups of the two are
 * compared. Entities pile up in the fixture's one drawing, so make() looks at the newest one and
 * the layer test picks its texts by order of making.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "host/entity_lists.h"
#include "shell/host.h"
#include "tests/support/host_fixture.h"

namespace {

using qrv::ResbufList;
using qrv::dxf::GroupList;

// Plain lists are read in one pass, others the general way; both must make
// the same entity.  A list ending in an empty xdata marker goes the general
// way and means the same, so each case is made both ways and compared.
class PlainEntity : public qrv::test::HostFixture {
protected:
    struct Made {
        int status = RTERROR;
        GroupList groups;  // without the handle, which differs
    };

    // The count before the call tells whether an entity was added. Without it, a refused list
    // would report the groups of the entity made before it; as it is, its groups stay empty.
    Made make(const resbuf* list) {
        Made made;
        const std::size_t before = all_entities().size();
        made.status = acdbEntMake(list);
        const auto after = all_entities();
        if (after.size() > before) {
            // The newest entity is the last one, as database order puts new entities at the end.
            for (const auto& g : after.back()) {
                if (g.code != 5) made.groups.push_back(g);
            }
        }
        return made;
    }

    // Every entity, in database order.
    std::vector<GroupList> all_entities() {
        std::vector<GroupList> all;
        for (auto id = drawing().first_entity(); id; id = drawing().next_entity(*id)) all.push_back(drawing().groups(*id));
        return all;
    }

    // The list must have at least one item, since tail is dereferenced at once. The caller's list
    // stays as it was; the marker is linked into the copy and released with it.
    static ResbufList with_xdata_marker(const resbuf* list) {
        ResbufList copy = qrv::copy_list(list);
        resbuf* tail = copy.get();
        while (tail->rbnext != nullptr) tail = tail->rbnext;
        tail->rbnext = acutNewRb(-3);
        return copy;
    }
};

// Turns groups into text such as "8=Boundary 62=3 ", so that a failed comparison shows the codes
// and values that differ.
std::string describe(const GroupList& groups) {
    std::string text;
    for (const auto& g : groups) text += std::to_string(g.code) + "=" + g.value + " ";
    return text;
}

TEST_F(PlainEntity, MakesWhatTheGeneralWayMakes) {
    // Layers and a style in their own spelling, for lists that name them in
    // other capitals.
    const ads_point at = {1, 2, 0};
    // RTDXF0 stands for group 0 here, because a plain 0 ends the argument list; the item itself
    // comes out with restype 0.
    ResbufList seed(acutBuildList(RTDXF0, "LINE", 8, "Boundary", 10, at, 11, at, 0));
    ASSERT_EQ(acdbEntMake(seed.get()), RTNORM);

    const ads_point a = {1000.125, -2000.5, 0}, b = {1003.75, -1996.25, 1.5};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double quarter = std::numbers::pi / 4;
    struct Case {
        const char* what;
        // A function rather than a finished list: each list is built when its turn comes and is
        // owned by a ResbufList from then on. The points it captures by reference live as long as
        // the table.
        std::function<resbuf*()> list;
    };
    const std::vector<Case> cases = {
        {"a label as the module makes it",
         [&] {
             return acutBuildList(RTDXF0, "TEXT", 8, "Boundary", 1, "45%%d30'10\"", 10, a, 40, 2.5, 41, 1.0, 50,
                                  quarter, 72, 4, 7, "Standard", 11, a, 0);
         }},
        {"type, layer and style in other capitals",
         [&] { return acutBuildList(RTDXF0, "text", 8, "BOUNDARY", 1, "x", 10, a, 40, 2.5, 7, "STANDARD", 0); }},
        {"no layer: the current one", [&] { return acutBuildList(RTDXF0, "TEXT", 1, "x", 10, a, 40, 2.5, 0); }},
        {"an empty layer: the current one",
         [&] { return acutBuildList(RTDXF0, "TEXT", 8, "", 1, "x", 10, a, 40, 2.5, 0); }},
        {"two layers: the first",
         [&] { return acutBuildList(RTDXF0, "TEXT", 8, "boundary", 8, "0", 1, "x", 10, a, 40, 2.5, 0); }},
        {"groups the host keeps for itself",
         [&] {
             return acutBuildList(RTDXF0, "TEXT", 5, "FFFF", 100, "AcDbText", 1, "x", 10, a, 40, 2.5, 0);
         }},
        {"a line with a colour", [&] { return acutBuildList(RTDXF0, "LINE", 8, "0", 10, a, 11, b, 62, 3, 0); }},
        {"a circle", [&] { return acutBuildList(RTDXF0, "CIRCLE", 10, b, 40, 12.5, 0); }},
        {"an arc with angles", [&] { return acutBuildList(RTDXF0, "ARC", 10, b, 40, 3.0, 50, 0.5, 51, 4.25, 0); }},
        {"a point", [&] { return acutBuildList(RTDXF0, "POINT", 8, "Boundary", 10, b, 0); }},
        {"refused: a style the drawing lacks",
         [&] { return acutBuildList(RTDXF0, "TEXT", 1, "x", 10, a, 40, 2.5, 7, "Nowhere", 0); }},
        {"refused: no text", [&] { return acutBuildList(RTDXF0, "TEXT", 10, a, 40, 2.5, 0); }},
        {"refused: a line without its end", [&] { return acutBuildList(RTDXF0, "LINE", 10, a, 0); }},
        {"refused: a height that is no number",
         [&] { return acutBuildList(RTDXF0, "TEXT", 1, "x", 10, a, 40, nan, 0); }},
        {"refused: a text that would break its line",
         [&] { return acutBuildList(RTDXF0, "TEXT", 1, "two\nlines", 10, a, 40, 2.5, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResbufList plain(c.list());
        // Must hold before the copy is made, as with_xdata_marker cannot take a null list.
        ASSERT_TRUE(plain);
        const ResbufList general = with_xdata_marker(plain.get());
        const Made one_pass = make(plain.get());
        const Made general_way = make(general.get());
        EXPECT_EQ(one_pass.status, general_way.status);
        // The title decides the expected status: a case that must fail has to begin with
        // "refused", and no other case may. This also catches both ways being wrong alike, which
        // comparing them cannot.
        EXPECT_EQ(one_pass.status == RTERROR, std::string_view(c.what).starts_with("refused"));
        // For refused cases both sides are empty, so this also shows that neither way left an
        // entity behind.
        EXPECT_EQ(describe(one_pass.groups), describe(general_way.groups));
    }
}

TEST_F(PlainEntity, FollowsARenamedLayer) {
    // A layer found once is not taken for granted: renamed, its entities
    // take its new spelling, and its old name makes a new layer.
    const ads_point at = {1, 2, 0};
    ResbufList first(acutBuildList(RTDXF0, "TEXT", 8, "Lots", 1, "x", 10, at, 40, 2.5, 0));
    ASSERT_EQ(acdbEntMake(first.get()), RTNORM);  // makes the layer
    ASSERT_EQ(acdbEntMake(first.get()), RTNORM);  // finds it
    ads_name layer;
    ASSERT_EQ(acdbTblObjName("LAYER", "Lots", layer), RTNORM);
    // The -1 item carries the entity name that tells acdbEntMod which record to change; group 2 is
    // the record's new name.
    ResbufList rename(acutBuildList(-1, layer, 2, "Parcels", 0));
    ASSERT_EQ(acdbEntMod(rename.get()), RTNORM);

    // The same list as before the rename: "Lots" no longer names the layer found twice above.
    ASSERT_EQ(acdbEntMake(first.get()), RTNORM);
    ResbufList renamed(acutBuildList(RTDXF0, "TEXT", 8, "PARCELS", 1, "x", 10, at, 40, 2.5, 0));
    ASSERT_EQ(acdbEntMake(renamed.get()), RTNORM);
    const auto texts = entities("TEXT");
    ASSERT_EQ(texts.size(), 4u);
    // Indexes 0 and 1 are the texts made before the rename. Index 2 asked for the old name and
    // gets it; index 3 asked for "PARCELS" and takes the record's own spelling, "Parcels".
    EXPECT_EQ(group(texts[2], 8), "Lots");
    EXPECT_EQ(group(texts[3], 8), "Parcels");
    const auto lots = drawing().find_table_record("LAYER", "Lots");
    ASSERT_TRUE(lots);
    // Two separate records: the old name made a layer of its own and did not lead back to the
    // renamed one.
    EXPECT_NE(*lots, *drawing().find_table_record("LAYER", "Parcels"));
}

}  // namespace
