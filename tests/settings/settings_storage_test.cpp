// The settings text kept on layer records, and which drawing each command
// has loaded its settings for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>

#include "dxf/drawing.h"
#include "output/bounded_text.h"
#include "output/layers.h"
#include "settings/settings_record.h"
#include "settings/settings_storage.h"
#include "tests/support/host_fixture.h"

namespace {

using qrv::test::HostFixture;

// Formats the current lqrv_cfg. The check is EXPECT because the ASSERT macros return without a
// value and so cannot stand in a function that returns one.
std::string settings_text() {
    char text[kSettingsTextSize];
    EXPECT_TRUE(format_settings_text(text, sizeof text));
    return text;
}

std::string stored_text(const char *layer) {
    char text[kSettingsTextSize] = "";
    // Anything but 1 means no text was read. The placeholder keeps that apart from a stored text
    // that is empty.
    if (read_layer_xdata_text(kSettingsApp, layer, text, sizeof text) != 1) {
        return "<none>";
    }
    return text;
}

class SettingsStorage : public HostFixture {
protected:
    // A first load in a drawing without stored settings, as every command
    // makes it: the marker layer and the application come into being.
    void load_fresh(int mode = kSelectMode) {
        // An ASSERT failing here leaves only this helper, not the test that called it. The output
        // is then dropped, so that later checks see only what the test itself caused.
        ASSERT_EQ(load_settings(mode), 1);
        output();
    }
};

TEST_F(SettingsStorage, DefaultsMakeTheDocumentedText) {
    set_default_settings();
    // The order is scale, txt_h, txtwidth, sunit, spacing, decimal, round, auto_spc_on, auto_spc,
    // table_on, table_x, table_y, linenum, table_max, kord. Values are found by position alone, so
    // moving one would misread drawings already saved.
    EXPECT_EQ(settings_text(), "1000.000,1.300,1.000,METER,0.500,3,1,0,1.983,0,0.000,0.000,1,9,0,");
}

TEST_F(SettingsStorage, FirstLoadCreatesTheMarkerAndAppliesDefaults) {
    // A leftover value that the load has to overwrite with the default, 1000.
    lqrv_cfg.scale = 123.0;
    ASSERT_EQ(load_settings(kPickMode), 1);
    // The trace shows -1 when no stored settings were found and defaults apply, and 1 when a
    // stored text was read.
    EXPECT_NE(output().find("\niret [-1]"), std::string::npos);
    EXPECT_STREQ(lqrv_cfg.slayer, "Qrv");
    // The marker layer holds no settings, only the name of the layer that carries them.
    EXPECT_EQ(stored_text(kMarkerLayer), "Qrv");
    EXPECT_EQ(lqrv_cfg.scale, 1000.0);
    EXPECT_EQ(lqrv_cfg.text_method, 1);
    EXPECT_STREQ(lqrv_cfg.settings_store.app, "LABEL_QRV");
    EXPECT_STREQ(lqrv_cfg.settings_store.layer, "Velmora_temp");
}

TEST_F(SettingsStorage, SaveAndLoadGiveEveryFieldBackWithThreeDecimals) {
    load_fresh();
    // Each field gets a value other than its default, so one that is skipped or swapped on the way
    // shows up below.
    lqrv_cfg.scale = 500.0;
    lqrv_cfg.txt_h = 2.25;
    lqrv_cfg.txtwidth = 0.8;
    copy_text(lqrv_cfg.sunit, sizeof lqrv_cfg.sunit, "LINK");
    lqrv_cfg.spacing = 0.75;
    lqrv_cfg.decimal = 2;
    lqrv_cfg.round = 0;
    lqrv_cfg.auto_spc_on = 1;
    lqrv_cfg.auto_spc = 1.98765;  // four and more decimals come back as three
    lqrv_cfg.table_on = 1;
    lqrv_cfg.table_x = 1234.5678;
    lqrv_cfg.table_y = -98.7654;
    lqrv_cfg.linenum = 17;
    lqrv_cfg.table_max = 12;
    lqrv_cfg.kord = 1;
    // Saving writes two texts: the settings on the named layer, and that layer's name on the
    // marker, where the next load looks first.
    save_settings("Boundary");
    EXPECT_EQ(output().find("Failed"), std::string::npos);
    EXPECT_EQ(stored_text("Boundary"), "500.000,2.250,0.800,LINK,0.750,2,0,1,1.988,1,1234.568,-98.765,17,12,1,");
    EXPECT_EQ(stored_text(kMarkerLayer), "Boundary");

    // Another command, whose flag is still 0, reads the drawing again.
    set_default_settings();
    // The record was just set back to defaults, so the values checked below can only come from the
    // drawing.
    ASSERT_EQ(load_settings(kPickMode), 1);
    EXPECT_STREQ(lqrv_cfg.slayer, "Boundary");
    EXPECT_EQ(lqrv_cfg.scale, 500.0);
    EXPECT_EQ(lqrv_cfg.txt_h, 2.25);
    EXPECT_EQ(lqrv_cfg.txtwidth, 0.8);
    EXPECT_STREQ(lqrv_cfg.sunit, "LINK");
    EXPECT_EQ(lqrv_cfg.spacing, 0.75);
    EXPECT_EQ(lqrv_cfg.decimal, 2);
    EXPECT_EQ(lqrv_cfg.round, 0);
    EXPECT_EQ(lqrv_cfg.auto_spc_on, 1);
    // Exact comparison works here because the stored text 1.988 is read back to the same double as
    // the literal. The digits of 1.98765 beyond the third are lost for good.
    EXPECT_EQ(lqrv_cfg.auto_spc, 1.988);
    EXPECT_EQ(lqrv_cfg.table_on, 1);
    EXPECT_EQ(lqrv_cfg.table_x, 1234.568);
    EXPECT_EQ(lqrv_cfg.table_y, -98.765);
    EXPECT_EQ(lqrv_cfg.linenum, 17);
    EXPECT_EQ(lqrv_cfg.table_max, 12);
    EXPECT_EQ(lqrv_cfg.kord, 1);
}

// Stored texts as other versions or hands may have left them.
struct StoredCase {
    const char *name;
    const char *text;
    // From here on the expected values of the fields that differ between the rows. The remaining
    // fields are not checked.
    double scale;
    const char *unit;
    int32_t decimal;
    double table_x;
    int32_t linenum;
    int32_t table_max;
    int32_t kord;
};

// A field that is absent reads as 0, not as its default: ten fields leave table_max at 0 instead
// of 9. Text that does not start with a number gives 0 as well (abc, x3), while 12.5m gives its
// leading 12.5. The unit is taken as it stands, and what follows the fifteenth field is dropped.
const StoredCase kStoredCases[] = {
    {"ten fields", "250.000,1.300,1.000,FEET,0.500,4,1,0,1.983,1,", 250.0, "FEET", 4, 0.0, 0, 0, 0},
    {"not a number", "abc,1.300,1.000,METER,0.500,x3,1,0,1.983,0,12.5m,0.000,1,9,0,", 0.0, "METER", 0, 12.5, 1, 9, 0},
    {"unknown unit kept", "1000.000,1.300,1.000,Chain,0.500,3,1,0,1.983,0,0.000,0.000,1,9,0,", 1000.0, "Chain", 3, 0.0,
     1, 9, 0},
    {"extra fields ignored", "1000.000,1.3,1,METER,0.5,3,1,0,1.983,0,7,8,5,6,1,99,98,", 1000.0, "METER", 3, 7.0, 5, 6, 1},
    {"leading blanks", " 750, 1.3,1,METER,0.5, 5,1,0,1.983,0,0,0,1,9,0,", 750.0, "METER", 5, 0.0, 1, 9, 0},
};

TEST_F(SettingsStorage, StoredTextsReadFieldByField) {
    load_fresh();
    for (const StoredCase &c : kStoredCases) {
        SCOPED_TRACE(c.name);
        make_layer("Qrv");
        // The new text has to take the place of the previous row's, or each row would read the
        // first one again.
        ASSERT_EQ(add_layer_xdata("Qrv", kSettingsApp, c.text), RTNORM);
        // parse_settings takes the layer from slayer and does not go through the marker, so the
        // test sets the name itself.
        copy_text(lqrv_cfg.slayer, sizeof lqrv_cfg.slayer, "Qrv");
        ASSERT_EQ(parse_settings(), 1);
        EXPECT_EQ(lqrv_cfg.scale, c.scale);
        EXPECT_STREQ(lqrv_cfg.sunit, c.unit);
        EXPECT_EQ(lqrv_cfg.decimal, c.decimal);
        EXPECT_EQ(lqrv_cfg.table_x, c.table_x);
        EXPECT_EQ(lqrv_cfg.linenum, c.linenum);
        EXPECT_EQ(lqrv_cfg.table_max, c.table_max);
        EXPECT_EQ(lqrv_cfg.kord, c.kord);
    }
}

TEST_F(SettingsStorage, MarkerNamingAMissingLayerMeansDefaults) {
    load_fresh();
    // The marker now names a layer the drawing does not have. The load keeps that name but falls
    // back to default values.
    ASSERT_EQ(add_layer_xdata(kMarkerLayer, kSettingsApp, "Gone"), RTNORM);
    lqrv_cfg.scale = 5.0;
    ASSERT_EQ(load_settings(kAutodistMode), 1);
    EXPECT_NE(output().find("\niret [-1]"), std::string::npos);
    EXPECT_STREQ(lqrv_cfg.slayer, "Gone");
    EXPECT_EQ(lqrv_cfg.scale, 1000.0);
    // Saving under the kept name succeeds, so the layer exists afterwards and carries the
    // defaults.
    save_settings(lqrv_cfg.slayer);
    EXPECT_EQ(stored_text("Gone").substr(0, 9), "1000.000,");
}

TEST_F(SettingsStorage, TooLongATextIsNotWrittenCut) {
    load_fresh();
    save_settings("Qrv");
    const std::string before = stored_text("Qrv");
    // With three decimals this number has 251 digits before the point, so it takes 255 characters
    // alone, and the whole text cannot fit into 254.
    lqrv_cfg.scale = 1e250;
    save_settings("Qrv");
    EXPECT_NE(output().find("\nFailed save cfg to layer Qrv"), std::string::npos);
    // A refused save leaves the earlier text untouched, so the drawing keeps its last complete
    // settings.
    EXPECT_EQ(stored_text("Qrv"), before);
}

TEST_F(SettingsStorage, SettingsSurviveSavingAndReopeningTheDrawing) {
    load_fresh();
    lqrv_cfg.scale = 2500.0;
    lqrv_cfg.linenum = 42;
    copy_text(lqrv_cfg.sunit, sizeof lqrv_cfg.sunit, "FEET");
    save_settings("Plan_labels");
    const auto path = temp_dir() / "plan.dxf";
    drawing().save(path);

    // This clears the loaded flags and the drawing names along with the values, so nothing in
    // memory can stand in for the file.
    lqrv_cfg = LabelSettings{};
    session().open_drawing(qrv::dxf::Drawing::read(path));
    ASSERT_EQ(load_settings(kSelectMode), 1);
    // The 1 shows that a stored text was read, which tells this load from one that fell back to
    // defaults.
    EXPECT_NE(output().find("\niret [1]"), std::string::npos);
    EXPECT_STREQ(lqrv_cfg.slayer, "Plan_labels");
    EXPECT_EQ(lqrv_cfg.scale, 2500.0);
    EXPECT_EQ(lqrv_cfg.linenum, 42);
    EXPECT_STREQ(lqrv_cfg.sunit, "FEET");
}

TEST_F(SettingsStorage, ACommandReadsItsDrawingOnlyOnce) {
    load_fresh(kSelectMode);
    // load_settings does not raise the flag itself. The test does it in the place of the command,
    // and from then on a load in the same drawing is skipped.
    lqrv_cfg.select_loaded = 1;
    lqrv_cfg.scale = 77.0;
    ASSERT_EQ(load_settings(kSelectMode), 1);
    EXPECT_EQ(output(), "");
    // The changed value was not saved, so it would be back at 1000 had the drawing been read
    // again.
    EXPECT_EQ(lqrv_cfg.scale, 77.0);

    // The auto-distance command prints its trace line on every run.
    load_fresh(kAutodistMode);
    lqrv_cfg.autolabel_loaded = 1;
    ASSERT_EQ(load_settings(kAutodistMode), 1);
    const std::string printed = output();
    EXPECT_NE(printed.find("\nlqrv_cfg.sautolabel_dwg:["), std::string::npos);
    // The trace line alone does not mean a read: without iret the stored text was not looked at.
    EXPECT_EQ(printed.find("iret"), std::string::npos);
}

TEST_F(SettingsStorage, NamesDifferingOnlyInCaseAreOneDrawing) {
    char name[512];
    ASSERT_TRUE(drawing_full_name(name, sizeof name));
    EXPECT_NE(std::string(name).find("Drawing1.dwg"), std::string::npos);
    // Upper case changes the spelling of the whole path but must still count as the same drawing.
    for (char *c = name; *c != '\0'; ++c) {
        *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    }
    lqrv_cfg.pick_loaded = 1;
    copy_text(lqrv_cfg.spick_dwg, sizeof lqrv_cfg.spick_dwg, name);
    track_drawing(&lqrv_cfg.pick_loaded, lqrv_cfg.spick_dwg, sizeof lqrv_cfg.spick_dwg);
    EXPECT_EQ(lqrv_cfg.pick_loaded, 1);
    // On a match the stored name stays as it was, in upper case here, and is not refreshed from
    // the drawing.
    EXPECT_STREQ(lqrv_cfg.spick_dwg, name);

    // The file name is the same but the folder differs, so this is another drawing: the flag drops
    // to 0 and the current full name is stored.
    copy_text(lqrv_cfg.spick_dwg, sizeof lqrv_cfg.spick_dwg, "/elsewhere/Drawing1.dwg");
    track_drawing(&lqrv_cfg.pick_loaded, lqrv_cfg.spick_dwg, sizeof lqrv_cfg.spick_dwg);
    EXPECT_EQ(lqrv_cfg.pick_loaded, 0);
    ASSERT_TRUE(drawing_full_name(name, sizeof name));
    EXPECT_STREQ(lqrv_cfg.spick_dwg, name);
}

TEST_F(SettingsStorage, EachCommandTracksItsOwnDrawing) {
    // Drawing A holds scale 500, drawing B scale 2000.
    load_fresh(kSelectMode);
    lqrv_cfg.scale = 500.0;
    save_settings("Qrv");
    // The index is kept because opening B makes B current, and the test has to switch back to A.
    const std::size_t a = session().current_index();
    const auto b_path = temp_dir() / "b" / "B.dxf";
    std::filesystem::create_directories(b_path.parent_path());
    session().open_drawing(qrv::dxf::Drawing::make_new(b_path));
    const std::size_t b = session().current_index();
    // B is new and has no marker yet, so this load sets it up with defaults before the scale is
    // changed and saved.
    ASSERT_EQ(load_settings(kSelectMode), 1);
    lqrv_cfg.scale = 2000.0;
    save_settings("Qrv");

    // Select-and-label in A, then pick-point in B, then select-and-label in
    // A again: the last run keeps its flag (no dialog) but reads A again,
    // since the record holds B's settings.
    session().make_current(a);
    lqrv_cfg.select_loaded = 0;
    ASSERT_EQ(load_settings(kSelectMode), 1);
    lqrv_cfg.select_loaded = 1;
    EXPECT_EQ(lqrv_cfg.scale, 500.0);
    session().make_current(b);
    ASSERT_EQ(load_settings(kPickMode), 1);
    lqrv_cfg.pick_loaded = 1;
    EXPECT_EQ(lqrv_cfg.scale, 2000.0);
    session().make_current(a);
    output();
    ASSERT_EQ(load_settings(kSelectMode), 1);
    // A flag left at 1 does not prove that the values in memory belong to this drawing. The load
    // must check both, and here it reads A again without lowering the flag.
    EXPECT_EQ(lqrv_cfg.select_loaded, 1);
    EXPECT_EQ(lqrv_cfg.scale, 500.0);
    EXPECT_NE(output().find("\niret [1]"), std::string::npos);

    // Pick-point in A: its flag was for B, so A is read again.
    ASSERT_EQ(load_settings(kPickMode), 1);
    // The pick-point name still says B, so the flag falls to 0, although the record already holds
    // A's values from the load before.
    EXPECT_EQ(lqrv_cfg.pick_loaded, 0);
    EXPECT_EQ(lqrv_cfg.scale, 500.0);

    // Once the record holds A's settings, a command valid for A reads nothing.
    lqrv_cfg.scale = 77.0;
    output();
    ASSERT_EQ(load_settings(kSelectMode), 1);
    EXPECT_EQ(output(), "");
    // Had A been read again, the unsaved 77 would have turned back into 500.
    EXPECT_EQ(lqrv_cfg.scale, 77.0);
}

// What a marker may name, and what the label layer then is.
TEST_F(SettingsStorage, AMarkerNamingNoUsableLayerMeansTheDefaultLabelLayer) {
    // One character more than the longest name accepted. The row that skips its first character
    // passes 255 and is taken. The text is not changed later, so the pointers into it stay valid.
    const std::string too_long(256, 'L');
    const struct {
        const char *name;
        const char *marker;  // null: the marker's xdata holds no string
        const char *layer;
        const char *message;  // null: none
    } cases[] = {
        {"a good name", "Plan_1", "Plan_1", nullptr},
        {"empty", "", "Qrv", "names no label layer"},
        {"no string", nullptr, "Qrv", "names no label layer"},
        {"bad characters", "a<b>*?", "Qrv", "\"a<b>*?\", which is no valid label layer: Qrv is used."},
        {"the marker itself", "VELMORA_temp", "Qrv", "which is no valid label layer"},
        {"longer than a layer name", too_long.c_str(), "Qrv", "which is no valid label layer"},
        {"as long as a layer name", too_long.c_str() + 1, too_long.c_str() + 1, nullptr},
    };
    load_fresh();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.marker != nullptr) {
            ASSERT_EQ(add_layer_xdata(kMarkerLayer, kSettingsApp, c.marker), RTNORM);
        } else {
            const auto marker = drawing().find_table_record("LAYER", kMarkerLayer);
            ASSERT_TRUE(marker.has_value());
            // Group code 1000 is a string in extended data. Dropping just those groups leaves a
            // marker that still exists but names nothing.
            auto groups = drawing().groups(*marker);
            groups.erase(std::remove_if(groups.begin(), groups.end(), [](const qrv::dxf::Group &g) { return g.code == 1000; }),
                         groups.end());
            // The groups were edited in a copy, so the drawing changes only with this call.
            drawing().replace_groups(*marker, groups);
        }
        copy_text(lqrv_cfg.slayer, sizeof lqrv_cfg.slayer, "Elsewhere");  // never taken over
        // With the flag at 0 the marker is read for each row, where a flag of 1 could let the load
        // be skipped.
        lqrv_cfg.select_loaded = 0;
        ASSERT_EQ(load_settings(kSelectMode), 1);
        // An unusable name is replaced by Qrv. The marker's own name is refused in other capitals
        // too, as VELMORA_temp shows.
        EXPECT_STREQ(lqrv_cfg.slayer, c.layer);
        const std::string printed = output();
        if (c.message == nullptr) {
            EXPECT_EQ(printed.find("settings marker"), std::string::npos) << printed;
        } else {
            EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
        }
    }
}

TEST_F(SettingsStorage, NothingIsEverSavedOntoTheMarkerLayer) {
    load_fresh();
    // The name differs from the marker's only in case. Saving there would overwrite the label
    // layer's name with a settings text, and the next load could no longer find the settings.
    save_settings("velmora_TEMP");
    EXPECT_NE(output().find("\nFailed save cfg to layer velmora_TEMP"), std::string::npos);
    EXPECT_EQ(stored_text(kMarkerLayer), "Qrv");
}

// Stored texts that the reader must not take as they stand.
TEST_F(SettingsStorage, SwitchesReadAsOneAndDecimalsOutsideTheRangeAsTheDefault) {
    // A switch counts as on for any value but 0, so 7, -3, 5 and 2 all read as 1. Decimals are
    // kept from 0 to 16 with both ends included. Outside that the default 3 is used and a message
    // gives the stored number.
    const struct {
        const char *name;
        const char *text;
        int32_t round, auto_spc_on, table_on, kord, decimal;
        const char *message;  // null: none
    } cases[] = {
        {"switches beyond 1", "1000,1.3,1,METER,0.5,3,7,-3,1.983,5,0,0,1,9,2,", 1, 1, 1, 1, 3, nullptr},
        {"switches off", "1000,1.3,1,METER,0.5,3,0,0,1.983,0,0,0,1,9,0,", 0, 0, 0, 0, 3, nullptr},
        {"most decimals", "1000,1.3,1,METER,0.5,16,1,0,1.983,0,0,0,1,9,0,", 1, 0, 0, 0, 16, nullptr},
        {"fewest decimals", "1000,1.3,1,METER,0.5,0,1,0,1.983,0,0,0,1,9,0,", 1, 0, 0, 0, 0, nullptr},
        {"too many decimals", "1000,1.3,1,METER,0.5,17,1,0,1.983,0,0,0,1,9,0,", 1, 0, 0, 0, 3,
         "\nThe stored decimal places (17) are outside 0 to 16: 3 are used."},
        {"negative decimals", "1000,1.3,1,METER,0.5,-1,1,0,1.983,0,0,0,1,9,0,", 1, 0, 0, 0, 3, "(-1) are outside"},
    };
    load_fresh();
    make_layer("Qrv");
    copy_text(lqrv_cfg.slayer, sizeof lqrv_cfg.slayer, "Qrv");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(add_layer_xdata("Qrv", kSettingsApp, c.text), RTNORM);
        // Output from earlier steps is dropped so that a message can only belong to this row.
        output();
        ASSERT_EQ(parse_settings(), 1);
        EXPECT_EQ(lqrv_cfg.round, c.round);
        EXPECT_EQ(lqrv_cfg.auto_spc_on, c.auto_spc_on);
        EXPECT_EQ(lqrv_cfg.table_on, c.table_on);
        EXPECT_EQ(lqrv_cfg.kord, c.kord);
        EXPECT_EQ(lqrv_cfg.decimal, c.decimal);
        const std::string printed = output();
        if (c.message == nullptr) {
            EXPECT_EQ(printed.find("decimal places"), std::string::npos) << printed;
        } else {
            EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
        }
    }
    // And what is written back holds 0 or 1.
    lqrv_cfg.round = 7;
    lqrv_cfg.table_on = -3;
    // The 7 and the -3 are both written as 1. The other fields still hold what the last row above
    // left, including the 3 that replaced its -1.
    EXPECT_EQ(settings_text(), "1000.000,1.300,1.000,METER,0.500,3,1,0,1.983,1,0.000,0.000,1,9,0,");
}

// A text cut at 254 characters would read other values: here the kord
// field (1) would be cut away and read as 0.
TEST_F(SettingsStorage, ATextLongerThanAnyWrittenIsRefusedNotReadCut) {
    load_fresh();
    make_layer("Qrv");
    copy_text(lqrv_cfg.slayer, sizeof lqrv_cfg.slayer, "Qrv");
    // The text built from this is 250 characters long, so the lengths tried need 4, 5 and 50
    // leading blanks.
    const std::string scale(190, '1');
    for (const std::size_t length : {254, 255, 300}) {
        SCOPED_TRACE(length);
        std::string text = scale + ".000,2.000,1.000,FEET,0.500,2,1,0,1.983,0,0.000,0.000,1,9,1,";
        text.insert(0, length - text.size(), ' ');  // leading blanks: the same values
        ASSERT_EQ(text.size(), length);
        ASSERT_EQ(add_layer_xdata("Qrv", kSettingsApp, text.c_str()), RTNORM);
        // Starting from defaults keeps one length's values from passing as the result of the next.
        set_default_settings();
        lqrv_cfg.select_loaded = 0;
        output();
        // A text that is refused is no failed load: the result is still 1, and the command goes on
        // with defaults.
        ASSERT_EQ(load_settings(kSelectMode), 1);
        const std::string printed = output();
        if (length == 254) {
            EXPECT_EQ(lqrv_cfg.kord, 1);
            EXPECT_EQ(lqrv_cfg.txt_h, 2.0);
            EXPECT_EQ(printed.find("longer than"), std::string::npos) << printed;
        } else {
            EXPECT_NE(printed.find("\nThe settings text on layer Qrv is longer than 254 characters and is not read: "
                                   "defaults are used."),
                      std::string::npos)
                << printed;
            // The stored text says 2.000, FEET and a kord of 1. Finding the defaults instead shows
            // that no part of it was taken over.
            EXPECT_EQ(lqrv_cfg.txt_h, 1.3);
            EXPECT_EQ(lqrv_cfg.kord, 0);
            EXPECT_STREQ(lqrv_cfg.sunit, "METER");
        }
    }
}

}  // namespace
