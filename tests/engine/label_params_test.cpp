/*
 * Checks how the stored settings become the parameters that labels are made with. A load reads the
 * global settings record and fills two global parameter sets: one keeps the lengths as entered,
 * the other, used by the engine, has its paper lengths multiplied by scale / 1000. The unit name
 * is turned into a factor on the way, and some fields are set to fixed values whatever they held
 * before. Since all of this is global, the fixture resets the inputs before each test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/label_params.h"
#include "output/bounded_text.h"
#include "settings/settings_record.h"

namespace {

TEST(UnitFactorOf, NamesAndLettersInAnyCase) {
    struct Case {
        const char *name;
        double factor;
    };
    // The whole name must match, whatever its case. Near misses such as LINKS and FEE, and the
    // empty name, fall back to 1.0 without an error.
    const Case cases[] = {
        {"meter", 1.0}, {"Meter", 1.0},       {"METER", 1.0}, {"link", 0.201168}, {"LINK", 0.201168},
        {"l", 0.201168}, {"Feet", 0.3048},    {"F", 0.3048},  {"f", 0.3048},      {"", 1.0},
        {"MILE", 1.0},   {"LINKS", 1.0},      {"FEE", 1.0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(unit_factor_of(c.name), c.factor) << '"' << c.name << '"';
    }
}

TEST(DefaultParams, HoldTheEngineDefaults) {
    // Label positions elsewhere in the tests are worked out from these numbers, for instance 1.3 /
    // 2 + 1.0 = 1.65 from a segment to its text, so changing a default moves them too.
    const LabelParams p = default_params();
    EXPECT_EQ(p.txt_h, 1.3);
    EXPECT_EQ(p.spacing, 1.0);
    EXPECT_EQ(p.auto_spc, 1.983);
    EXPECT_EQ(p.scale, 1000.0);
    EXPECT_EQ(p.decimal, 3);
    EXPECT_EQ(p.make_mode, 1);
    EXPECT_EQ(p.linenum, 1);
    EXPECT_EQ(p.table_max, 9);
    EXPECT_STREQ(p.layer, "Qrv");
    EXPECT_STREQ(p.label_type, "BD/");
    EXPECT_STREQ(p.dist_suffix, "");
}

class LoadParams : public ::testing::Test {
protected:
    void SetUp() override {
        // Emptied before the defaults are set, so that no value from an earlier test survives.
        // active_params is not reset here: a test must call load_params before reading it.
        lqrv_cfg = LabelSettings{};
        set_default_settings();
        cmd_params = default_params();
    }
};

TEST_F(LoadParams, ScalesOnlyTheEngineCopy) {
    // The factor is 500 / 1000 = 0.5, so a text height of 2.0 becomes 1.0 and auto_spc 1.983
    // becomes 0.9915.
    lqrv_cfg.scale = 500;
    lqrv_cfg.txt_h = 2.0;
    lqrv_cfg.spacing = 1.0;
    lqrv_cfg.auto_spc = 1.983;
    lqrv_cfg.txtwidth = 0.8;
    lqrv_cfg.table_max = 12;
    lqrv_cfg.table_x = 100;
    lqrv_cfg.table_y = 200;
    load_params();
    EXPECT_EQ(active_params.txt_h, 1.0);
    EXPECT_EQ(active_params.spacing, 0.5);
    EXPECT_EQ(active_params.auto_spc, 0.9915);
    EXPECT_EQ(cmd_params.txt_h, 2.0);
    EXPECT_EQ(cmd_params.spacing, 1.0);
    EXPECT_EQ(cmd_params.auto_spc, 1.983);
    // Not lengths on paper: left as they are.
    EXPECT_EQ(active_params.txtwidth, 0.8);
    EXPECT_EQ(active_params.table_max, 12);
    EXPECT_EQ(active_params.table_pt[0], 100.0);
    EXPECT_EQ(active_params.table_pt[1], 200.0);
}

TEST_F(LoadParams, ScaleThousandKeepsTheLengths) {
    lqrv_cfg.scale = 1000;
    lqrv_cfg.txt_h = 1.3;
    lqrv_cfg.spacing = 0.7;
    lqrv_cfg.auto_spc = 1.983;
    load_params();
    // Exact comparison: at scale 1000 the lengths must come through without even a rounding error.
    EXPECT_EQ(active_params.txt_h, 1.3);
    EXPECT_EQ(active_params.spacing, 0.7);
    EXPECT_EQ(active_params.auto_spc, 1.983);
}

TEST_F(LoadParams, CopiesTheSettingsAndFixesTheRest) {
    copy_text(lqrv_cfg.slayer, "SURVEY_LABELS");
    copy_text(lqrv_cfg.sqrvtype, "B/D");
    copy_text(lqrv_cfg.sunit, "feet");
    lqrv_cfg.explicit_type = 1;
    lqrv_cfg.linenum = 42;
    lqrv_cfg.kord = 1;
    lqrv_cfg.table_on = 1;
    lqrv_cfg.round = 1;
    lqrv_cfg.auto_spc_on = 1;
    lqrv_cfg.decimal = 2;
    // These three get values that a load must overwrite, so the checks below cannot pass just
    // because the fields were untouched.
    cmd_params.reserved = 7;
    cmd_params.make_mode = 0;
    cmd_params.table_pt[2] = 9;
    load_params();
    for (const LabelParams *p : {&cmd_params, &active_params}) {
        EXPECT_STREQ(p->layer, "SURVEY_LABELS");
        EXPECT_STREQ(p->label_type, "B/D");
        EXPECT_EQ(p->unit_factor, 0.3048);
        EXPECT_EQ(p->explicit_type, 1);
        EXPECT_EQ(p->linenum, 42);
        EXPECT_EQ(p->kord, 1);
        EXPECT_EQ(p->table_on, 1);
        EXPECT_EQ(p->round, 1);
        EXPECT_EQ(p->auto_spc_on, 1);
        EXPECT_EQ(p->decimal, 2);
        EXPECT_EQ(p->reserved, 0);
        EXPECT_EQ(p->make_mode, 1);
        EXPECT_EQ(p->table_pt[2], 0.0);
        EXPECT_STREQ(p->dist_suffix, "");
    }
}

TEST_F(LoadParams, LongLayerNameIsCutToFit) {
    char long_name[256];
    // 255 letters and a terminator, more than the layer field is expected to take; the name must
    // end up filling it with the terminator still inside.
    std::memset(long_name, 'L', sizeof long_name - 1);
    long_name[255] = '\0';
    copy_text(lqrv_cfg.slayer, long_name);
    load_params();
    EXPECT_EQ(std::strlen(active_params.layer), sizeof active_params.layer - 1);
}

}  // namespace
