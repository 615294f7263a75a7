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

// Ctrl-D inside a command is Esc there (a dialog ends as when the host
// closes it): the command ends and the shell goes on.  At the Command:
// prompt it ends the shell, and the final save says where it went.
TEST_F(Shell, EndOfInputInsideACommandCancelsOnlyThatCommand) {
    drawing_with("plan.dxf", {});
    Terminal terminal({QRV_EXE, "shell", "plan.dxf", "-o", "out.dxf"}, dir());
    auto step = [&](const char* shown, const char* typed) {
        ASSERT_TRUE(terminal.wait_for(shown)) << "waiting for " << shown << " in:\n" << terminal.screen();
        if (typed) terminal.type_line(typed);
        else terminal.end_of_input();
    };
    step("Command: ", "(c_pickqrv \"Auto\")");
    // The dialog ends with -1, as when the host closes it, and the command
    // goes on to its points (as it does after a dialog the host ended).
    step("Dialog label_qrv_dlg: ", nullptr);
    step("<Pick Point>", "0,0");
    step("<Pick Point>", nullptr);  // Esc: the pick chain ends
    step("Command: ", "(c_pickqrv \"Auto\")");
    step("<Pick Point>", "0,0");
    step("<Pick Point>", "0,100");
    step("<Pick Point>", "x");
    step("Command: ", nullptr);
    ASSERT_TRUE(terminal.wait_for("Saved out.dxf")) << terminal.screen();
    ASSERT_EQ(terminal.wait_exit(), 0) << terminal.screen();
    EXPECT_EQ(text_values(dir() / "out.dxf"), std::vector<std::string>{"0%%d00'00\" 100.000"});
}

// Ending with changes that no save will write is said once and asked again.
TEST_F(Shell, EndingWithUnsavedChangesAsksAgain) {
    drawing_with("plan.dxf", {});
    Terminal terminal({QRV_EXE, "shell", "plan.dxf"}, dir());
    const char* const kWarning = "changes that are not saved";
    auto step = [&](const char* shown, const char* typed) {
        ASSERT_TRUE(terminal.wait_for(shown)) << "waiting for " << shown << " in:\n" << terminal.screen();
        if (typed) terminal.type_line(typed);
        else terminal.end_of_input();
    };
    step("Command: ", "SETVAR LUPREC 2");
    step("Command: ", "QUIT");
    step(kWarning, nullptr);  // Ctrl-D as the second ask: the shell ends
    ASSERT_EQ(terminal.wait_exit(), 0) << terminal.screen();

    Terminal again({QRV_EXE, "shell", "plan.dxf"}, dir());
    auto step_again = [&](const char* shown, const char* typed) {
        ASSERT_TRUE(again.wait_for(shown)) << "waiting for " << shown << " in:\n" << again.screen();
        again.type_line(typed);
    };
    step_again("Command: ", "SETVAR LUPREC 2");
    step_again("Command: ", "QUIT");
    step_again(kWarning, "SAVE mine.dxf");
    step_again("Saved mine.dxf", "QUIT");  // saved: no second warning
    ASSERT_EQ(again.wait_exit(), 0) << again.screen();
    EXPECT_EQ(again.screen().find(kWarning, again.screen().find(kWarning) + 1), std::string::npos) << again.screen();
    EXPECT_TRUE(std::filesystem::exists(dir() / "mine.dxf"));
}

}  // namespace
}  // namespace qrv::e2e
