// The module shell driven as the host drives it: AutoLISP calls typed at
// the command prompt, and the application messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/module_loader.h"
#include "settings/settings_record.h"
#include "shell/host.h"
#include "tests/support/host_fixture.h"

namespace {

constexpr const char* kVersionLine = "\nAuto dist ver cpp 1.0";

// The function is really called, without arguments, and a missing one is known by the error text.
// Output waiting before the call is dropped, so a test must collect its own first.
bool defined(qrv::Session& session, const char* name) {
    session.take_output();
    session.call_function(name, nullptr);
    return session.take_output().find("no function definition") == std::string::npos;
}

class ModuleShell : public qrv::test::HostFixture {
protected:
    bool all_defined() {
        // The check stops at the first function that is missing, so the later ones are then not
        // called.
        return defined(session(), "c_pickqrv") && defined(session(), "c_selqrv") && defined(session(), "c_autodist");
    }
};

TEST_F(ModuleShell, LabelCommandsWithoutATextArgumentDoNothing) {
    // The lines cover no argument, a number, nil, and a text in second place. The last shows that
    // the search does not go on past the first argument.
    for (const char* line : {"(c_pickqrv)", "(c_pickqrv 5)", "(c_selqrv)", "(c_selqrv nil)", "(c_selqrv 2.5 \"Auto\")"}) {
        EXPECT_TRUE(command(line)) << line;
        // No prompt, no message, and no value (a value would show as nil).
        EXPECT_EQ(output(), "") << line;
        EXPECT_FALSE(session().failed()) << line;
        // The fixture zeroes the record, so an empty type means that the call did not get as far
        // as storing one.
        EXPECT_STREQ(lqrv_cfg.sqrvtype, "") << line;
    }
}

TEST_F(ModuleShell, OnlyTheFirstArgumentIsTheLabelType) {
    // The settings dialog answered with OK, then an empty selection.
    answers({"", ""});
    // Both arguments are valid texts, so only their position decides which one is stored.
    EXPECT_TRUE(command("(c_selqrv \"Auto\" \"B/D\")"));
    EXPECT_STREQ(lqrv_cfg.sqrvtype, "Auto");
    const std::string printed = output();
    EXPECT_NE(printed.find("lqrv_cfg.sqrvtype :Auto"), std::string::npos) << printed;
    // A returned value would be echoed, so a missing nil shows that the function gives none back.
    EXPECT_EQ(printed.find("\nnil"), std::string::npos) << printed;
}

TEST_F(ModuleShell, AutodistPrintsItsVersionFirstWithOrWithoutArguments) {
    for (const char* line : {"(c_autodist)", "(c_autodist \"ignored\" 3)"}) {
        answers({"ESC"});  // cancels the dialog
        EXPECT_TRUE(command(line)) << line;
        const std::string printed = output();
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // for a prefix.
        EXPECT_EQ(printed.rfind(kVersionLine, 0), 0u) << line << ": " << printed;
        EXPECT_EQ(printed.find("\nnil"), std::string::npos) << line << ": " << printed;
    }
}

TEST_F(ModuleShell, UnloadDwgRemovesTheFunctionsAndLoadDwgDefinesThemAgain) {
    ASSERT_TRUE(all_defined());
    session().send_module_message(AcRx::kUnloadDwgMsg);
    // Drops what the message itself printed, since the error below is compared as the whole
    // output.
    output();
    EXPECT_TRUE(command("(c_selqrv \"Auto\")") == false);
    // AutoLISP does not distinguish case in symbol names, and the error shows the name in
    // capitals.
    EXPECT_EQ(output(), "\n; error: no function definition: C_SELQRV");
    EXPECT_FALSE(defined(session(), "c_pickqrv"));
    EXPECT_FALSE(defined(session(), "c_autodist"));

    session().send_module_message(AcRx::kLoadDwgMsg);
    EXPECT_TRUE(all_defined());
    // A second announcement defines them once more, over the first.
    session().send_module_message(AcRx::kLoadDwgMsg);
    // Repeating the definitions must do no harm, because a drawing may be announced more than
    // once.
    EXPECT_TRUE(all_defined());
    answers({"ESC"});
    command("(c_autodist)");
    EXPECT_EQ(output().rfind(kVersionLine, 0), 0u);
}

TEST_F(ModuleShell, EveryDrawingGetsItsOwnDefinitions) {
    session().open_drawing(qrv::dxf::Drawing::make_new(temp_dir() / "Drawing2.dwg"));
    // No message is sent by hand here: opening the drawing is enough for the module to define its
    // functions in it.
    EXPECT_TRUE(all_defined());
    // The message concerns the current drawing only, so the first one keeps its definitions.
    session().send_module_message(AcRx::kUnloadDwgMsg);
    EXPECT_FALSE(defined(session(), "c_selqrv"));
    // Switching back announces the first drawing again; it kept its own.
    session().make_current(0);
    EXPECT_TRUE(all_defined());
}

TEST_F(ModuleShell, ARefusedDefinitionStopsTheRowsAfterIt) {
    // This has to come before the drawing is opened, because the definitions are made during
    // opening. One is let through, so the first row succeeds and the second is refused.
    session().refuse_definitions_after(1);
    session().open_drawing(qrv::dxf::Drawing::make_new(temp_dir() / "Drawing2.dwg"));
    EXPECT_TRUE(defined(session(), "c_pickqrv"));
    EXPECT_FALSE(defined(session(), "c_selqrv"));
    // The third row is not tried after the refusal, so a drawing can be left with only some of the
    // functions.
    EXPECT_FALSE(defined(session(), "c_autodist"));
}

TEST_F(ModuleShell, InitMakesTheModuleUnloadableAndMdiAwareOnce) {
    // The record is held by reference, so the last check also sees entries added after this point.
    const qrv::LinkerRecord& linker = qrv::linker_record(session());
    ASSERT_EQ(linker.unlocked.size(), 1u);
    ASSERT_EQ(linker.mdi_aware.size(), 1u);
    // Both calls must name the same module, and the next check rules out that they agree only on
    // null.
    EXPECT_EQ(linker.unlocked[0], linker.mdi_aware[0]);
    EXPECT_NE(linker.unlocked[0], nullptr);
    // Drawings opened later do not initialise the module again.
    session().open_drawing(qrv::dxf::Drawing::make_new(temp_dir() / "Drawing2.dwg"));
    EXPECT_EQ(linker.unlocked.size(), 1u);
}

TEST_F(ModuleShell, AFunctionCodeOutsideTheTableCallsNothing) {
    // The definition is accepted although the module has no row for code 3. The code is looked up
    // only when the function is called.
    ASSERT_NE(acedDefun("c_stray", 3), 0);
    output();
    // The call itself succeeds and prints nothing, so an unknown code ends quietly and not as an
    // error.
    EXPECT_TRUE(command("(c_stray \"Auto\")"));
    EXPECT_EQ(output(), "");
}

TEST_F(ModuleShell, TheEntryPointAnswersOkToEveryMessage) {
    EXPECT_EQ(acrxEntryPoint(AcRx::kNullMsg, nullptr), AcRx::kRetOK);
    // A number that stands for no message is answered in the same way as a known one.
    EXPECT_EQ(acrxEntryPoint(static_cast<AcRx::AppMsgCode>(99), nullptr), AcRx::kRetOK);
    EXPECT_EQ(acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
    EXPECT_EQ(acrxGetApiVersion(), LQRV_API_VERSION);
}

// ---- the module as the plug-in file qrv loads ----

class Plugin : public ::testing::Test {
protected:
    // The session starts with a drawing but without a module, unlike the other fixture, so each
    // test attaches or loads its own.
    void SetUp() override { session_.open_drawing(qrv::dxf::Drawing::make_new("Drawing1.dwg")); }
    qrv::Session session_;
};

TEST_F(Plugin, LoadsDefinesAndRunsItsFunctions) {
    session_.load_plugin(QRV_PLUGIN);
    const qrv::LinkerRecord& linker = qrv::linker_record(session_);
    EXPECT_EQ(linker.unlocked.size(), 1u);
    EXPECT_EQ(linker.mdi_aware.size(), 1u);

    // Drops what loading printed, because the next call is expected to print nothing at all.
    session_.take_output();
    EXPECT_TRUE(session_.run_command_line("(c_pickqrv)"));
    EXPECT_EQ(session_.take_output(), "");
    session_.set_answers(qrv::answers_from_list({"ESC"}, "answers"));
    EXPECT_TRUE(session_.run_command_line("(c_autodist 1)"));
    EXPECT_EQ(session_.take_output().rfind(kVersionLine, 0), 0u);

    session_.close_drawing(0);
    session_.open_drawing(qrv::dxf::Drawing::make_new("Drawing2.dwg"));
    // The new drawing was opened after loading, so its functions come from the module's answer to
    // that event.
    EXPECT_TRUE(defined(session_, "c_selqrv"));
    session_.unload_module();
    EXPECT_FALSE(session_.has_module());
}

// One below the version the module reports, so it can only mismatch.
int old_api_version() { return LQRV_API_VERSION - 1; }

TEST_F(Plugin, AModuleOfAnotherApiVersionIsRefusedBeforeItRuns) {
    try {
        // The entry point is the real one and would leave an entry in the linker record. The empty
        // record below therefore proves that the version is compared before any message is sent.
        session_.attach_module(acrxEntryPoint, old_api_version);
        // Without this line the test would pass if nothing were thrown.
        FAIL() << "a module of another API version was attached";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("API version " + std::to_string(LQRV_API_VERSION - 1)),
                  std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(session_.has_module());
    EXPECT_TRUE(qrv::linker_record(session_).unlocked.empty());
    EXPECT_FALSE(defined(session_, "c_selqrv"));
}

TEST_F(Plugin, AFileThatIsNoPluginIsRefusedByName) {
    // The first path is a file that exists but is no library, the second does not exist. Both
    // errors must contain the path, so that the user can tell which file was meant.
    const auto not_a_plugin = std::filesystem::path(QRV_SOURCE_DIR) / "CMakeLists.txt";
    for (const auto& file : {not_a_plugin, std::filesystem::path("/no/such/label_qrv.so")}) {
        try {
            session_.load_plugin(file);
            FAIL() << file;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        }
        // A failed load must leave no half-attached module behind, and the next path is tried on
        // the same session.
        EXPECT_FALSE(session_.has_module());
    }
}

}  // namespace
