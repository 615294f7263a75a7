// The label settings dialog: what each tile makes of an entry, the enable
// modes, the table position pick, and what confirming writes.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/autodist_dialog.h"
#include "dialogs/settings_dialog.h"
#include "output/bounded_text.h"
#include "output/layers.h"
#include "settings/settings_record.h"
#include "settings/settings_storage.h"
#include "tests/dialogs/dialog_session.h"

namespace {

using qrv::test::DialogSession;

std::string stored_text(const char *layer) {
    char text[kSettingsTextSize] = "";
    if (read_layer_xdata_text(kSettingsApp, layer, text, sizeof text) != 1) {
        return "<none>";
    }
    return text;
}

TEST(NumberText, AcceptsDigitsAndPointsAfterOneLeadingMinus) {
    // Only the characters and the place of the minus are judged, so 1.2.3 passes although it is no
    // single number. At least one digit is required, which is why a lone minus or point fails, and
    // a space is refused at either end.
    const struct {
        const char *text;
        bool number;
    } cases[] = {
        {"-0.5", true}, {"12.", true},  {".5", true},  {"1.2.3", true}, {"7", true},    {"0", true},
        {"-", false},   {".", false},   {"+5", false}, {"1e3", false},  {"1,5", false}, {" 5", false},
        {"", false},    {"--5", false}, {"5-", false}, {"x", false},    {"5 ", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(is_number_text(c.text), c.number) << '"' << c.text << '"';
    }
    EXPECT_FALSE(is_number_text(nullptr));
}

TEST(UnitNames, IndexGivesTheNameAndAnythingElseLeavesIt) {
    char unit[13] = "METER";
    unit_name_from_index(unit, sizeof unit, 2);
    EXPECT_STREQ(unit, "FEET");
    unit_name_from_index(unit, sizeof unit, 1);
    EXPECT_STREQ(unit, "LINK");
    // The buffer still holds LINK from the call before, so an index outside 0 to 2 shows as no
    // change.
    unit_name_from_index(unit, sizeof unit, 3);
    EXPECT_STREQ(unit, "LINK");
    unit_name_from_index(unit, sizeof unit, -1);
    EXPECT_STREQ(unit, "LINK");
}

class SettingsDialog : public DialogSession {};

TEST_F(SettingsDialog, EditedNumbersAreRewrittenWithLuprecPlaces) {
    // Four places tell rewritten texts from untouched ones, which still have three: 2 becomes
    // 2.0000 while t_txtwidth keeps 1.000.
    ASSERT_TRUE(command("SETVAR LUPREC 4"));
    lqrv_cfg.table_on = 1;  // t_linenum is a line table tile
    output();
    // 1.2.3 is read up to its second point and gives 1.2, and 3.9 is cut to 3, not rounded to 4.
    // The three t_scale entries follow each other, so 1000.000 at the end means that none of them
    // stuck.
    typed("t_txt_h=2\n"
          "t_decimal=3.9\n"
          "t_linenum=-2\n"
          "t_spacing=1.2.3\n"
          "t_txtwidth=abc\n"
          "t_scale=\n"
          "t_scale= 5\n"
          "t_scale=1000000000000000000000000000000000000\n"
          "\n");
    ASSERT_EQ(settings_dialog(kVariantPick), 1);
    const std::string printed = output();
    EXPECT_EQ(shown(printed, "t_txt_h"), "2.0000");
    EXPECT_EQ(shown(printed, "t_decimal"), "3");
    EXPECT_EQ(shown(printed, "t_linenum"), "-2");
    EXPECT_EQ(shown(printed, "t_spacing"), "1.2000");
    // Rejected, empty and overlong entries put the previous text back.
    EXPECT_EQ(shown(printed, "t_txtwidth"), "1.000");
    EXPECT_EQ(shown(printed, "t_scale"), "1000.000");

    EXPECT_EQ(lqrv_cfg.txt_h, 2.0);
    EXPECT_EQ(lqrv_cfg.decimal, 3);
    EXPECT_EQ(lqrv_cfg.linenum, -2);
    EXPECT_EQ(lqrv_cfg.spacing, 1.2);
    EXPECT_EQ(lqrv_cfg.txtwidth, 1.0);
    EXPECT_EQ(lqrv_cfg.scale, 1000.0);
}

TEST_F(SettingsDialog, TheUnitListOpensAtTheStoredUnit) {
    const struct {
        const char *unit;
        const char *index;
        const char *confirmed;
    } cases[] = {
        {"feet", "2", "FEET"}, {"Link", "1", "LINK"}, {"METER", "0", "METER"}, {"YARD", "0", "METER"}, {"", "0", "METER"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.unit);
        // Names match in any case and come back in capitals. A name that is not in the list, or an
        // empty one, opens at index 0 and so turns into METER on confirming.
        copy_text(lqrv_cfg.sunit, sizeof lqrv_cfg.sunit, c.unit);
        typed("\n");
        ASSERT_EQ(settings_dialog(kVariantPick), 1);
        // Only the first character, the index, is compared; what the form shows after it does not
        // matter.
        EXPECT_EQ(shown(output(), "s_unit").substr(0, 1), c.index);
        EXPECT_STREQ(lqrv_cfg.sunit, c.confirmed);
    }
}

TEST_F(SettingsDialog, SwitchesEnableTheirTiles) {
    // Each switch has to come before the tiles it enables, or their answers would be refused as
    // disabled: t_auto_spc follows auto_spc_tg, while t_max and kord_tg follow table_tg.
    typed("auto_spc_tg=1\n"
          "t_auto_spc=2.5\n"
          "table_tg=1\n"
          "t_max=5\n"
          "kord_tg=1\n"
          "\n");
    ASSERT_EQ(settings_dialog(kVariantPick), 1);
    const std::string printed = output();
    // The inner find gives the heading of the first form, the outer one the next heading, and the
    // text is cut there. shown() searches from the end, so without the cut it would see only the
    // last form.
    const std::string first_form = printed.substr(0, printed.find("\n=== ", printed.find("\n=== ") + 1));
    for (const char *key : {"p_pickxy", "t_x", "t_y", "t_linenum", "t_max", "kord_tg", "t_auto_spc"}) {
        EXPECT_NE(shown(first_form, key).find("(disabled)"), std::string::npos) << key;
        EXPECT_EQ(shown(printed, key).find("(disabled)"), std::string::npos) << key;
    }
    EXPECT_EQ(printed.find("is disabled"), std::string::npos);
    EXPECT_EQ(lqrv_cfg.auto_spc_on, 1);
    EXPECT_EQ(lqrv_cfg.table_on, 1);
    EXPECT_EQ(lqrv_cfg.table_max, 5);
    EXPECT_EQ(lqrv_cfg.kord, 1);

    // Switching the table off again disables its tiles at once.
    typed("table_tg=0\nt_max=6\n\n");
    ASSERT_EQ(settings_dialog(kVariantPick), 1);
    // At the terminal a refused answer gives a message and the dialog goes on, so it still returns
    // 1. The 6 is dropped and table_max keeps the 5 of the first run.
    EXPECT_NE(output().find("\"t_max\" is disabled"), std::string::npos);
    EXPECT_EQ(lqrv_cfg.table_on, 0);
    EXPECT_EQ(lqrv_cfg.table_max, 5);
}

TEST_F(SettingsDialog, VariantsSetWhichSwitchesTheUserMayTouch) {
    const struct {
        int variant;
        bool table_tg;
        bool s_layer;
    } cases[] = {
        {kVariantPick, true, false},       {kVariantNone, false, false}, {kVariantSelectAuto, true, true},
        {kVariantSelectCode, false, true}, {9, false, true},  // keeps what the previous run left
    };
    // The order matters for the last case: 9 runs right after kVariantSelectCode and expects the
    // same two states.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.variant);
        typed("ESC\n");
        ASSERT_EQ(settings_dialog(c.variant), 0);
        const std::string printed = output();
        EXPECT_EQ(shown(printed, "table_tg").find("(disabled)") == std::string::npos, c.table_tg);
        EXPECT_EQ(shown(printed, "s_layer").find("(disabled)") == std::string::npos, c.s_layer);
    }
}

TEST_F(SettingsDialog, APickedTablePositionCountsOnlyWhenConfirmed) {
    ASSERT_TRUE(command("SETVAR LUPREC 2"));
    lqrv_cfg.table_on = 1;
    // The pick interrupts the form, so the third line answers the point prompt and not a tile, and
    // ESC then cancels the reopened form.
    typed("t_txt_h=3\n"
          "p_pickxy\n"
          "100.456,-20.5\n"
          "ESC\n");
    ASSERT_EQ(settings_dialog(kVariantPick), 0);
    std::string printed = output();
    EXPECT_NE(printed.find("\nPick Table Position :"), std::string::npos);
    // The reopened dialog shows the pick and keeps the edit made before it.
    EXPECT_EQ(shown(printed, "t_x"), "100.46");
    EXPECT_EQ(shown(printed, "t_y"), "-20.50");
    EXPECT_EQ(shown(printed, "t_txt_h"), "3.00");
    // Cancelling also drops the height typed before the pick: the settings keep 0.0 and 1.3, and
    // nothing is written to the layer.
    EXPECT_EQ(lqrv_cfg.table_x, 0.0);
    EXPECT_EQ(lqrv_cfg.txt_h, 1.3);
    EXPECT_EQ(stored_text("Qrv"), "<none>");

    typed("p_pickxy\n"
          "100.456,-20.5\n"
          "\n");
    ASSERT_EQ(settings_dialog(kVariantPick), 1);
    // The value comes from the tile's rounded text, so with LUPREC 2 the picked 100.456 is kept as
    // 100.46.
    EXPECT_EQ(lqrv_cfg.table_x, 100.46);
    EXPECT_EQ(lqrv_cfg.table_y, -20.5);
    // The stored numbers have three places whatever LUPREC says, hence 100.460. The tenth field is
    // the table switch, 1 here, with the position after it.
    EXPECT_EQ(stored_text("Qrv"), "1000.000,1.300,1.000,METER,0.500,3,1,0,1.983,1,100.460,-20.500,1,9,0,");
}

TEST_F(SettingsDialog, AnEscapedPickKeepsTheCoordinatesAndReopens) {
    lqrv_cfg.table_on = 1;
    lqrv_cfg.table_x = 5.0;
    // This ESC answers the point prompt, so it gives up the pick alone; the empty line then
    // confirms the reopened form.
    typed("p_pickxy\n"
          "ESC\n"
          "\n");
    ASSERT_EQ(settings_dialog(kVariantPick), 1);
    EXPECT_EQ(lqrv_cfg.table_x, 5.0);
}

TEST_F(SettingsDialog, TooLongACoordinateResetsBothToZero) {
    lqrv_cfg.table_on = 1;
    lqrv_cfg.table_y = 7.0;
    // The x is too long, the y is not, yet both go to 0. table_y starts at 7 and the picked y is 7
    // as well, so a 0 there can come only from the reset.
    typed("p_pickxy\n"
          "1000000000000000000000000000000,7\n"
          "\n");
    ASSERT_EQ(settings_dialog(kVariantPick), 1);
    EXPECT_NE(output().find("\nCoordinate to long...abort!!"), std::string::npos);
    EXPECT_EQ(lqrv_cfg.table_x, 0.0);
    EXPECT_EQ(lqrv_cfg.table_y, 0.0);
}

TEST_F(SettingsDialog, ConfirmingOntoANewLayerCreatesItAndMarksIt) {
    typed("t_layer=Boundary_1\n\n");
    ASSERT_EQ(settings_dialog(kVariantPick), 1);
    EXPECT_STREQ(lqrv_cfg.slayer, "Boundary_1");
    EXPECT_EQ(stored_text("Boundary_1"), "1000.000,1.300,1.000,METER,0.500,3,1,0,1.983,0,0.000,0.000,1,9,0,");
    // The marker layer holds the name of the layer with the settings, not settings of its own.
    EXPECT_EQ(stored_text(kMarkerLayer), "Boundary_1");
}

TEST_F(SettingsDialog, ABadLayerNameIsRefusedWithTheAlert) {
    // The space makes the name invalid. The tile goes back to Qrv and the form stays open, so the
    // empty line still confirms it.
    typed("t_layer=A B\n\n");
    ASSERT_EQ(settings_dialog(kVariantPick), 1);
    ASSERT_FALSE(alerts().empty());
    EXPECT_EQ(alerts().back().substr(0, 34), "Invalid characters in layer name.(");
    EXPECT_EQ(shown(output(), "t_layer"), "Qrv");
    EXPECT_STREQ(lqrv_cfg.slayer, "Qrv");
}

// Settings saved on the marker layer would overwrite the marker, and
// decimals the host cannot write would leave labels without distances: both
// dialogs refuse them as they refuse a bad layer name.
TEST_F(SettingsDialog, BothDialogsRefuseTheMarkerLayerAndUnwritableDecimals) {
    const struct {
        const char *name;
        // Lambdas without captures convert to plain function pointers, which lets dialogs with
        // different parameters share the checks.
        int (*show)();
    } dialogs[] = {
        {"label settings", [] { return settings_dialog(kVariantPick); }},
        {"auto-distance", [] { return autodist_dialog(); }},
    };
    for (const auto &dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        // The round before ends with 0 decimals, so the second dialog needs the 3 set again.
        lqrv_cfg.decimal = 3;
        // alerts() keeps growing over both rounds, so new ones are counted from here: one for the
        // layer name and one each for 17 and -1.
        const std::size_t alerted = alerts().size();
        // The name is spelt in another case than in the alert, because the marker layer has to be
        // recognised in any case.
        typed("t_layer=velmora_TEMP\n"
              "t_decimal=17\n"
              "t_decimal=-1\n"
              "\n");
        ASSERT_EQ(dialog.show(), 1);
        const std::string printed = output();
        ASSERT_EQ(alerts().size(), alerted + 3);
        EXPECT_EQ(alerts()[alerted], "Velmora_temp keeps the settings marker and cannot be the label layer.\n"
                                     "Choose another layer name.");
        EXPECT_EQ(alerts()[alerted + 1], "Decimal places of distances: a whole number from 0 to 16.");
        EXPECT_EQ(shown(printed, "t_layer"), "Qrv");
        EXPECT_EQ(shown(printed, "t_decimal"), "3");
        EXPECT_STREQ(lqrv_cfg.slayer, "Qrv");
        EXPECT_EQ(lqrv_cfg.decimal, 3);
        EXPECT_EQ(stored_text(kMarkerLayer), "Qrv");
        EXPECT_EQ(stored_text("Qrv").substr(0, 9), "1000.000,");

        // The ends of the range are taken.
        typed("t_decimal=16\n\n");
        ASSERT_EQ(dialog.show(), 1);
        EXPECT_EQ(lqrv_cfg.decimal, 16);
        typed("t_decimal=0\n\n");
        ASSERT_EQ(dialog.show(), 1);
        EXPECT_EQ(lqrv_cfg.decimal, 0);
    }
}

TEST_F(SettingsDialog, AScriptAnswerForADisabledTileWritesNothing) {
    // These answers come from a script, not a terminal: the one for the disabled t_max ends the
    // dialog with -1 and marks the session as failed, and the scale given before it is lost too.
    answers({"t_scale=250", "t_max=5", ""});
    EXPECT_EQ(settings_dialog(kVariantPick), -1);
    EXPECT_TRUE(session().failed());
    EXPECT_EQ(lqrv_cfg.scale, 1000.0);
    EXPECT_EQ(stored_text("Qrv"), "<none>");
}

TEST_F(SettingsDialog, EndedByTheHostChangesNothing) {
    // No empty line follows, so the input runs out while the form is still open and unconfirmed.
    typed("t_scale=250\n");
    EXPECT_EQ(settings_dialog(kVariantPick), -1);
    EXPECT_EQ(lqrv_cfg.scale, 1000.0);
    EXPECT_EQ(stored_text("Qrv"), "<none>");
}

}  // namespace
