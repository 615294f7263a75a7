/*
 * Runs acdbEntMake on TEXT entities and checks how group 7, the style name, ends up in the stored
 * record. Each test builds a result-buffer list, makes the entity and reads the drawing back
 * through the fixture's helpers. The first STYLE record supplies the expected spelling.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "host/entity_lists.h"
#include "shell/host.h"
#include "tests/support/host_fixture.h"

namespace {

using qrv::ResbufList;

class EntMakeNames : public qrv::test::HostFixture {};

TEST_F(EntMakeNames, TextWithoutStyleGetsTheCurrentStyleInItsOwnSpelling) {
    // A single STYLE record makes index 0 below the only candidate for the current style.
    ASSERT_EQ(drawing().table_records("STYLE").size(), 1u);
    const ads_point at = {1, 2, 0};
    ResbufList list(acutBuildList(RTDXF0, "TEXT", 8, "0", 10, at, 40, 2.5, 1, "x", 0));
    ASSERT_EQ(acdbEntMake(list.get()), RTNORM);
    const auto made = entities("TEXT");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(group(made[0], 7), drawing().record_name(drawing().table_records("STYLE")[0]));
}

TEST_F(EntMakeNames, RefusedStyleLeavesNoNewLayerBehind) {
    const ads_point at = {1, 2, 0};
    // Counted before the call, so a layer added ahead of the style check would show both in the
    // count and by name.
    const auto layers = drawing().table_records("LAYER").size();
    ResbufList list(acutBuildList(RTDXF0, "TEXT", 8, "FRESH", 10, at, 40, 2.5, 1, "x", 7, "NoSuchStyle", 0));
    EXPECT_EQ(acdbEntMake(list.get()), RTERROR);
    EXPECT_EQ(drawing().table_records("LAYER").size(), layers);
    EXPECT_FALSE(drawing().find_table_record("LAYER", "FRESH"));
}

TEST_F(EntMakeNames, EveryStyleGroupIsSpeltAsItsRecord) {
    // Only the first 7 group decides whether the style exists; later ones
    // are still written with the record's spelling when they name one.
    const ads_point at = {1, 2, 0};
    const std::string own = drawing().record_name(drawing().table_records("STYLE")[0]);
    std::string shouted = own;
    // The inner cast keeps toupper defined where char is signed and the name holds a byte above
    // 127.
    for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ResbufList list(acutBuildList(RTDXF0, "TEXT", 8, "0", 10, at, 40, 2.5, 1, "x", 7, shouted.c_str(), 7,
                                  shouted.c_str(), 0));
    ASSERT_EQ(acdbEntMake(list.get()), RTNORM);
    const auto made = entities("TEXT");
    ASSERT_EQ(made.size(), 1u);
    int styles = 0;
    for (const auto& g : made[0]) {
        if (g.code != 7) continue;
        ++styles;
        EXPECT_EQ(g.value, own);
    }
    EXPECT_EQ(styles, 2);
}

}  // namespace
