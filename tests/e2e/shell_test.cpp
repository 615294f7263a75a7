// qrv shell on a terminal, used as a person at the keyboard uses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "terminal.h"

namespace qrv::e2e {
namespace {

class Shell : public QrvTest {};

TEST_F(Shell, PersonPicksATraverseAndSaves) {
    drawing_with("plan.dxf", {});
    Terminal terminal({QRV_EXE, "shell", "plan.dxf", "-o", "out.dxf"}, dir());

    auto step = [&](const char* shown, const char* typed) {
        ASSERT_TRUE(terminal.wait_for(shown)) << "waiting for " << shown << " in:\n" << terminal.screen();
        terminal.type_line(typed);
    };
    step("Command: ", "(c_pickqrv \"Auto\")");
    // The dialog shows as a form with its tiles and their values.
    ASSERT_TRUE(terminal.wait_for("t_scale")) << terminal.screen();
    step("Dialog label_qrv_dlg: ", "t_txt_h=2.5");
    step("Dialog label_qrv_dlg: ", "");
    step("<Pick Point>", "0,0");
    step("<Pick Point>", "100,0");
    step("<Pick Point>", "exit");  // not a reply it knows: asked again
    step("<Pick Point>", "x");
    step("Command: ", "SAVE");
    step("Command: ", "QUIT");
    ASSERT_EQ(terminal.wait_exit(), 0) << terminal.screen();

    const auto texts = texts_in(dir() / "out.dxf");
    ASSERT_EQ(texts.size(), 1u) << terminal.screen();
    EXPECT_EQ(value(texts[0], 1), "90%%d00'00\" 100.000");
    EXPECT_EQ(value(texts[0], 40), "2.5");
}

TEST_F(Shell, EndOfInputEndsTheCommandInsteadOfWaiting) {
    drawing_with("plan.dxf", {});
    Terminal terminal({QRV_EXE, "shell", "plan.dxf", "-o", "out.dxf"}, dir());
    ASSERT_TRUE(terminal.wait_for("Command: ")) << terminal.screen();
    terminal.type_line("(c_pickqrv \"Auto\")");
    ASSERT_TRUE(terminal.wait_for("Dialog label_qrv_dlg: ")) << terminal.screen();
    terminal.type_line("yes");
    ASSERT_TRUE(terminal.wait_for("<Pick Point>")) << terminal.screen();
    terminal.type_line("0,0");
    ASSERT_TRUE(terminal.wait_for("<Pick Point>")) << terminal.screen();
    terminal.end_of_input();
    ASSERT_TRUE(terminal.wait_for("Command: ")) << terminal.screen();
    terminal.end_of_input();
    EXPECT_NE(terminal.wait_exit(), -1) << terminal.screen();
}

}  // namespace
}  // namespace qrv::e2e
