/*
 * Checks the calls that read, make, change and look up drawing records, from both sides. Tests put
 * a record in either as DXF codes with text or as a result-buffer chain, and then compare what the
 * other form shows. The two forms differ: a chain holds angles in radians and a point as one item,
 * while the drawing stores degrees and a separate group for each coordinate. Chains are held in a
 * ResbufList, which releases them. The fixture supplies the session and the current drawing on
 * which all the calls work.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "host/entity_lists.h"
#include "shell/host.h"
#include "tests/support/host_fixture.h"

namespace {

using qrv::dxf::GroupList;
using qrv::ResbufList;

// Finds the first item with the code, or nullptr if there is none. For codes that may repeat, such
// as 1001, the later items need texts().
const resbuf* item(const resbuf* list, int code) {
    for (; list != nullptr; list = list->rbnext) {
        if (list->restype == code) return list;
    }
    return nullptr;
}

// Reads the value as a string without looking at its type, so it suits only codes that hold text,
// such as 0, 1000 and 1001.
std::vector<std::string> texts(const resbuf* list, int code) {
    std::vector<std::string> found;
    for (; list != nullptr; list = list->rbnext) {
        if (list->restype == code) found.emplace_back(list->resval.rstring);
    }
    return found;
}

class EntityApi : public qrv::test::HostFixture {
protected:
    // The name of the entity made or added last.
    void last_entity(ads_name name) {
        // acdbEntNext only goes forward, so the last entity is found by walking from the first
        // until the call fails. An ads_name is an array and cannot be assigned, hence the copies
        // of both elements. With no entities the assertion returns early and leaves the caller's
        // name unset.
        ads_name walk;
        ASSERT_EQ(acdbEntNext(nullptr, walk), RTNORM);
        ads_name next;
        while (acdbEntNext(walk, next) == RTNORM) {
            walk[0] = next[0];
            walk[1] = next[1];
        }
        name[0] = walk[0];
        name[1] = walk[1];
    }

    // The name goes out through the parameter because ASSERT_EQ can be used only in a function
    // that returns void.
    void layer_zero(ads_name name) { ASSERT_EQ(acdbTblObjName("LAYER", "0", name), RTNORM); }

    std::vector<std::string> entity_types() {
        std::vector<std::string> types;
        ads_name name;
        if (acdbEntNext(nullptr, name) != RTNORM) return types;
        do {
            // The list lives for one turn of the loop; the type is copied into a string before it
            // is released.
            ResbufList list(acdbEntGet(name));
            // The same array is passed as the current name and as the place for the next one, so
            // the walk needs no second name.
            types.emplace_back(item(list.get(), 0)->resval.rstring);
        } while (acdbEntNext(name, name) == RTNORM);
        return types;
    }
};

TEST_F(EntityApi, EntGetListsNameTypeOwnerHandleFirstWithRadiansAndPoints) {
    add_entity({{0, "TEXT"}, {8, "0"}, {10, "1.5"}, {20, "2.5"}, {30, "0.0"}, {40, "2.5"}, {1, "N"}, {50, "90"}});
    ads_name name;
    last_entity(name);
    ResbufList list(acdbEntGet(name));
    ASSERT_TRUE(list);
    // The first four items have a fixed order: entity name (-1), type (0), owner (330) and handle
    // (5). Each step below moves rb on inside the assertion, so the checks must stay in this
    // order.
    const resbuf* rb = list.get();
    ASSERT_EQ(rb->restype, -1);
    EXPECT_EQ(rb->resval.rlname[0], name[0]);
    EXPECT_EQ(rb->resval.rlname[1], name[1]);
    ASSERT_EQ((rb = rb->rbnext)->restype, 0);
    EXPECT_STREQ(rb->resval.rstring, "TEXT");
    EXPECT_EQ((rb = rb->rbnext)->restype, 330);
    EXPECT_EQ((rb = rb->rbnext)->restype, 5);
    EXPECT_STRNE(rb->resval.rstring, "");

    const resbuf* point = item(list.get(), 10);
    ASSERT_NE(point, nullptr);
    EXPECT_DOUBLE_EQ(point->resval.rpoint[0], 1.5);
    EXPECT_DOUBLE_EQ(point->resval.rpoint[1], 2.5);
    // The Y coordinate has gone into the point under code 10, so no separate item 20 may remain.
    EXPECT_EQ(item(list.get(), 20), nullptr);
    // The group holds 90 degrees and the list gives pi/2, while the height under 40 is not an
    // angle and stays 2.5.
    EXPECT_DOUBLE_EQ(item(list.get(), 50)->resval.rreal, std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(item(list.get(), 40)->resval.rreal, 2.5);
}

TEST_F(EntityApi, EntNextWalksSubEntitiesInDatabaseOrder) {
    add_line(0, 0, 1, 1);
    // Group 66 announces that vertices follow; they and the closing SEQEND are records of their
    // own, so the walk must stop at each of them before it reaches the circle.
    add_entity({{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {70, "0"}});
    add_entity({{0, "VERTEX"}, {8, "0"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}});
    add_entity({{0, "VERTEX"}, {8, "0"}, {10, "5.0"}, {20, "0.0"}, {30, "0.0"}});
    add_entity({{0, "SEQEND"}, {8, "0"}});
    add_entity({{0, "CIRCLE"}, {8, "0"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {40, "1.0"}});
    EXPECT_EQ(entity_types(), (std::vector<std::string>{"LINE", "POLYLINE", "VERTEX", "VERTEX", "SEQEND", "CIRCLE"}));
}

TEST_F(EntityApi, EntNextWithoutEntitiesOrPastTheLastIsAnError) {
    ads_name name;
    EXPECT_EQ(acdbEntNext(nullptr, name), RTERROR);
    add_line(0, 0, 1, 0);
    ASSERT_EQ(acdbEntNext(nullptr, name), RTNORM);
    ads_name next;
    EXPECT_EQ(acdbEntNext(name, next), RTERROR);
}

TEST_F(EntityApi, EntMakeTextMakesItsMissingLayerAndStoresDegrees) {
    const ads_point at = {10, 20, 0};
    // The type is given as RTDXF0 because a plain 0 ends the argument list of acutBuildList.
    ResbufList list(acutBuildList(RTDXF0, "TEXT", 8, "labels", 10, at, 40, 2.5, 1, "N 45%%d", 50, std::numbers::pi / 4,
                                  7, "standard", 72, 4, 11, at, 0));
    ASSERT_EQ(acdbEntMake(list.get()), RTNORM);

    const auto made = entities("TEXT");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(group(made[0], 8), "labels");
    EXPECT_EQ(group(made[0], 7), "Standard");  // the style's own spelling, not the one given
    EXPECT_EQ(group(made[0], 1), "N 45%%d");
    // pi/4 becomes 45 degrees through a floating-point conversion, so the comparison allows a
    // small error.
    EXPECT_NEAR(number(made[0], 50), 45.0, 1e-9);
    EXPECT_DOUBLE_EQ(number(made[0], 20), 20.0);
    // The list gave no handle; the new entity must have received one.
    EXPECT_NE(group(made[0], 5), "");

    ads_name layer;
    ASSERT_EQ(acdbTblObjName("LAYER", "LABELS", layer), RTNORM);
    ResbufList layer_list(acdbEntGet(layer));
    // The layer made on the way gets colour 7, which the text's list never mentioned.
    EXPECT_EQ(item(layer_list.get(), 62)->resval.rint, 7);

    // A second text on the same layer, named in other capitals, makes no second layer.
    ResbufList again(acutBuildList(RTDXF0, "TEXT", 8, "LABELS", 10, at, 40, 2.5, 1, "x", 0));
    ASSERT_EQ(acdbEntMake(again.get()), RTNORM);
    EXPECT_EQ(group(entities("TEXT")[1], 8), "labels");
    // Two layers: "0", which was there before, and "labels".
    EXPECT_EQ(drawing().table_records("LAYER").size(), 2u);
}

TEST_F(EntityApi, EntMakeRefusesMissingStyleMissingGroupsAndUnknownTypes) {
    const ads_point a = {0, 0, 0}, b = {1, 1, 0};
    ResbufList no_style(acutBuildList(RTDXF0, "TEXT", 8, "0", 10, a, 40, 2.5, 1, "x", 7, "NoSuchStyle", 0));
    ResbufList no_text(acutBuildList(RTDXF0, "TEXT", 8, "0", 10, a, 40, 2.5, 0));
    ResbufList no_end(acutBuildList(RTDXF0, "LINE", 8, "0", 10, a, 0));
    ResbufList unknown(acutBuildList(RTDXF0, "WIDGET", 8, "0", 10, a, 11, b, 0));
    // Each list is wrong in one way: a style that does not exist, no text (1), no end point (11),
    // an unknown type. Unlike a missing layer, a missing style is not made.
    for (const resbuf* list : {no_style.get(), no_text.get(), no_end.get(), unknown.get()}) {
        EXPECT_EQ(acdbEntMake(list), RTERROR) << texts(list, 0).front();
    }
    EXPECT_TRUE(entities("TEXT").empty());
    EXPECT_TRUE(entities("LINE").empty());
}

TEST_F(EntityApi, EntMakeLwpolylineHasPlanVertices) {
    const ads_point p1 = {0, 0, 0}, p2 = {10, 0, 0}, p3 = {10, 5, 0};
    ResbufList list(acutBuildList(RTDXF0, "LWPOLYLINE", 8, "0", 70, 1, 10, p1, 10, p2, 10, p3, 0));
    ASSERT_EQ(acdbEntMake(list.get()), RTNORM);
    const auto made = entities("LWPOLYLINE");
    ASSERT_EQ(made.size(), 1u);
    // The list gave no vertex count; 3 comes from its three points.
    EXPECT_EQ(group(made[0], 90), "3");
    // The points carry a Z, but no group 30 is stored, because the vertices have only X and Y.
    EXPECT_EQ(group(made[0], 30), "");
}

TEST_F(EntityApi, EntModReplacesOnlyTheNamedApplicationsXdata) {
    ASSERT_EQ(acdbRegApp("APP_A"), RTNORM);
    ASSERT_EQ(acdbRegApp("APP_B"), RTNORM);
    ads_name layer;
    layer_zero(layer);
    // -3 opens the xdata, and each 1001 starts the part of one application, which runs to the next
    // 1001. The 7 under 1070 therefore belongs to APP_B.
    ResbufList both(acutBuildList(-1, layer, -3, 1001, "APP_A", 1000, "a1", 1001, "APP_B", 1000, "b1", 1070, 7, 0));
    ASSERT_EQ(acdbEntMod(both.get()), RTNORM);

    // The application is found although it is written in small letters. Its part is replaced
    // whole, and since APP_B is not named, "b1" and 7 must survive.
    ResbufList only_a(acutBuildList(-1, layer, -3, 1001, "app_a", 1000, "a2", 0));
    ASSERT_EQ(acdbEntMod(only_a.get()), RTNORM);

    // "*" asks for the xdata of all applications.
    ResbufList all_apps(acutBuildList(RTSTR, "*", 0));
    ResbufList list(acdbEntGetX(layer, all_apps.get()));
    ASSERT_NE(item(list.get(), -3), nullptr);
    EXPECT_EQ(texts(list.get(), 1000), (std::vector<std::string>{"a2", "b1"}));
    EXPECT_EQ(item(list.get(), 1070)->resval.rint, 7);

    // Asked for one application, the list holds only its xdata.
    ResbufList just_b(acutBuildList(RTSTR, "APP_B", 0));
    ResbufList b_list(acdbEntGetX(layer, just_b.get()));
    EXPECT_EQ(texts(b_list.get(), 1001), (std::vector<std::string>{"APP_B"}));
    // Without applications there is no xdata at all.
    ResbufList plain(acdbEntGet(layer));
    EXPECT_EQ(item(plain.get(), -3), nullptr);
}

TEST_F(EntityApi, XdataOfAnUnregisteredApplicationIsRefusedAndChangesNothing) {
    ads_name layer;
    layer_zero(layer);
    const GroupList before = drawing().groups(*drawing().find_table_record("LAYER", "0"));
    // The colour change (62) is valid in itself, yet it must not be applied: the list is taken
    // whole or refused whole.
    ResbufList list(acutBuildList(-1, layer, 62, 3, -3, 1001, "NOT_REGISTERED", 1000, "x", 0));
    EXPECT_EQ(acdbEntMod(list.get()), RTERROR);
    EXPECT_EQ(drawing().groups(*drawing().find_table_record("LAYER", "0")), before);

    const ads_point a = {0, 0, 0}, b = {1, 0, 0};
    ResbufList line(acutBuildList(RTDXF0, "LINE", 10, a, 11, b, -3, 1001, "NOT_REGISTERED", 1000, "x", 0));
    EXPECT_EQ(acdbEntMake(line.get()), RTERROR);
}

TEST_F(EntityApi, EntModOfAnUnchangedListKeepsTheRecordAsRead) {
    // The values are spelled unusually on purpose: padded, with extra zeros or without a point.
    // Writing the numbers back would change the text even though the values are equal, so groups
    // whose value did not change must keep their spelling.
    add_entity({{0, "LINE"}, {8, "0"}, {62, "     1"}, {10, "1.50"}, {20, "2"}, {30, "0"}, {11, "3.0"}, {21, "4.25"},
                {31, "0.0"}});
    ads_name name;
    last_entity(name);
    // The second element of a name is the record's id plus one, so the id is recovered by taking
    // one off.
    const auto id = static_cast<qrv::dxf::RecordId>(name[1] - 1);
    const GroupList before = drawing().groups(id);
    ResbufList list(acdbEntGet(name));
    ASSERT_EQ(acdbEntMod(list.get()), RTNORM);
    EXPECT_EQ(drawing().groups(id), before);
}

TEST_F(EntityApi, EntModChangesAGroupAndMakesAMissingLayer) {
    const auto id = add_line(0, 0, 5, 5);
    ads_name name;
    last_entity(name);
    // One item 11 sets the groups 11, 21 and 31. The checks look at 21, which must become 8, and
    // at 20 of the start point, which must stay 0.
    const ads_point end = {7, 8, 0};
    ResbufList list(acutBuildList(-1, name, 8, "walls", 11, end, 0));
    ASSERT_EQ(acdbEntMod(list.get()), RTNORM);
    const GroupList after = drawing().groups(id);
    EXPECT_EQ(group(after, 8), "walls");
    EXPECT_DOUBLE_EQ(number(after, 21), 8.0);
    EXPECT_DOUBLE_EQ(number(after, 20), 0.0);
    EXPECT_TRUE(drawing().find_table_record("LAYER", "walls"));

    // An entity cannot change its type; naming another one makes the whole call fail.
    ResbufList other_type(acutBuildList(-1, name, RTDXF0, "CIRCLE", 0));
    EXPECT_EQ(acdbEntMod(other_type.get()), RTERROR);
}

// A table record's list is kept between calls (the line table reads its
// style for every row): it must follow every change of the record, made
// through the list or through the drawing, and of the drawing's tables.
TEST_F(EntityApi, ATableRecordListFollowsItsChanges) {
    ads_name style;
    ASSERT_EQ(acdbTblObjName("STYLE", "Standard", style), RTNORM);
    // Fetches a new list each time, so a kept list that has gone stale would show here. -1 stands
    // for a missing height group.
    auto height = [&] {
        ResbufList list(acdbEntGet(style));
        const resbuf* h = item(list.get(), 40);
        return h == nullptr ? -1.0 : h->resval.rreal;
    };
    const double first = height();
    // The second read can be served from the kept list and must equal the first.
    EXPECT_EQ(height(), first);

    ResbufList change(acutBuildList(-1, style, 40, 3.5, 0));
    ASSERT_EQ(acdbEntMod(change.get()), RTNORM);
    EXPECT_EQ(height(), 3.5);

    const auto id = static_cast<qrv::dxf::RecordId>(style[1] - 1);
    // Edits a copy of the groups and puts it back through the drawing, a way round acdbEntMod; the
    // kept list must notice this change as well.
    GroupList groups = drawing().groups(id);
    for (auto& g : groups)
        if (g.code == 40) g.value = "1.25";
    drawing().replace_groups(id, groups);
    EXPECT_EQ(height(), 1.25);

    // Released lists do not take the kept one with them.
    ResbufList one(acdbEntGet(style)), two(acdbEntGet(style));
    // Both lists are released separately at the end of the test, so they may not be the same
    // chain, although they hold the same values.
    ASSERT_NE(one.get(), two.get());
    EXPECT_EQ(item(one.get(), 40)->resval.rreal, item(two.get(), 40)->resval.rreal);
}

TEST_F(EntityApi, TableLookupsIgnoreCase) {
    ads_name name;
    for (const auto& [table, record] : std::vector<std::pair<const char*, const char*>>{
             {"LAYER", "0"}, {"layer", "0"}, {"STYLE", "Standard"}, {"style", "STANDARD"}}) {
        EXPECT_EQ(acdbTblObjName(table, record, name), RTNORM) << table << " " << record;
    }
    EXPECT_EQ(acdbTblObjName("LAYER", "missing", name), RTERROR);

    ASSERT_EQ(acdbRegApp("LABEL_QRV"), RTNORM);
    // The name is already registered in other capitals, and registering it again reports an error
    // instead of adding a second record.
    EXPECT_EQ(acdbRegApp("label_qrv"), RTERROR);
    EXPECT_EQ(acdbTblObjName("appid", "Label_Qrv", name), RTNORM);
}

TEST_F(EntityApi, NamesOfAClosedDrawingNameNothing) {
    add_line(0, 0, 1, 0);
    ads_name line;
    ASSERT_EQ(acdbEntNext(nullptr, line), RTNORM);
    // A second drawing is opened before the first is closed, so one is still open when the old
    // name is tried and the name itself has to be refused.
    session().open_drawing(qrv::dxf::Drawing::make_new(temp_dir() / "Drawing2.dwg"));
    session().close_drawing(0);
    EXPECT_EQ(acdbEntGet(line), nullptr);
    ResbufList list(acutBuildList(-1, line, 8, "x", 0));
    EXPECT_EQ(acdbEntMod(list.get()), RTERROR);
}

}  // namespace
