// The auto-distance settings dialog: its tiles, what confirming applies,
// and a dialog that the host ends.
#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

#include "dialogs/autodist_dialog.h"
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

class AutodistDialog : public DialogSession {};

TEST_F(AutodistDialog, TheUnitListOpensAtTheStoredUnit) {
    const struct {
        const char *unit;
        const char *index;
        const char *confirmed;
    } cases[] = {
        {"LINK", "1", "LINK"}, {"FEET", "2", "FEET"}, {"fEeT", "2", "FEET"}, {"METER", "0", "METER"},
        {"Chain", "0", "METER"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.unit);
        copy_text(lqrv_cfg.sunit, sizeof lqrv_cfg.sunit, c.unit);
        typed("\n");
        ASSERT_EQ(autodist_dialog(), 1);
        EXPECT_EQ(shown(output(), "s_unit").substr(0, 1), c.index);
        EXPECT_STREQ(lqrv_cfg.sunit, c.confirmed);
    }
    typed("s_unit=1\nyes\n");
    ASSERT_EQ(autodist_dialog(), 1);
    EXPECT_STREQ(lqrv_cfg.sunit, "LINK");
}

TEST_F(AutodistDialog, SelectLineCountsOnlyWhenConfirmed) {
    typed("select_line_tg=1\ncancel\n");
    ASSERT_EQ(autodist_dialog(), 0);
    EXPECT_EQ(lqrv_cfg.select_line, 0);

    typed("select_line_tg=1\nyes\n");
    ASSERT_EQ(autodist_dialog(), 1);
    EXPECT_EQ(lqrv_cfg.select_line, 1);
}

TEST_F(AutodistDialog, EditedNumbersUseLuprecAndBadOnesRevert) {
    ASSERT_TRUE(command("SETVAR LUPREC 4"));
    typed("t_txt_h=2.5\n"
          "t_spacing=abc\n"
          "t_decimal=2\n"
          "\n");
    ASSERT_EQ(autodist_dialog(), 1);
    const std::string printed = output();
    EXPECT_EQ(shown(printed, "t_txt_h"), "2.5000");
    EXPECT_EQ(shown(printed, "t_spacing"), "0.500");
    EXPECT_EQ(shown(printed, "t_scale"), "1000.000");
    EXPECT_EQ(lqrv_cfg.txt_h, 2.5);
    EXPECT_EQ(lqrv_cfg.spacing, 0.5);
    EXPECT_EQ(lqrv_cfg.decimal, 2);
    EXPECT_EQ(stored_text("Qrv"), "1000.000,2.500,1.000,METER,0.500,2,1,0,1.983,0,0.000,0.000,1,9,0,");
}

TEST_F(AutodistDialog, LayerNamesAreCheckedAndANewOneIsCreated) {
    typed("t_layer=Dist labels\n\n");
    ASSERT_EQ(autodist_dialog(), 1);
    ASSERT_FALSE(alerts().empty());
    EXPECT_EQ(alerts().back().substr(0, 33), "Invalid characters in layer name.");
    EXPECT_STREQ(lqrv_cfg.slayer, "Qrv");

    typed("t_layer=Dist_labels\n\n");
    ASSERT_EQ(autodist_dialog(), 1);
    EXPECT_STREQ(lqrv_cfg.slayer, "Dist_labels");
    EXPECT_NE(stored_text("Dist_labels"), "<none>");
    EXPECT_EQ(stored_text(kMarkerLayer), "Dist_labels");
}

// A host that ends all dialogs answers -1 to every later one; the dialog
// must take that as its end instead of opening again for ever.
TEST_F(AutodistDialog, EndedByTheHostIsTheEnd) {
    // Run first where a dialog that never ends is stopped by the clock
    // instead of holding up the whole suite.
    typed("select_line_tg=1\nt_scale=250\n");
    EXPECT_EXIT(
        {
            alarm(5);
            _exit(autodist_dialog() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    if (HasFailure()) {
        return;
    }

    typed("select_line_tg=1\nt_scale=250\n");
    EXPECT_EQ(autodist_dialog(), 0);
    EXPECT_EQ(lqrv_cfg.select_line, 0);
    EXPECT_EQ(lqrv_cfg.scale, 1000.0);
    EXPECT_EQ(stored_text("Qrv"), "<none>");

    // Script answers that run out end the dialog the same way.
    answers({"t_scale=250"});
    EXPECT_EQ(autodist_dialog(), 0);
    EXPECT_EQ(lqrv_cfg.scale, 1000.0);
}

}  // namespace
