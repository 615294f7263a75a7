// Dialogs run from answers: what each answer does to the tiles, which
// answers are refused, and how a dialog ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/dialog/runtime.h"
#include "host/session.h"
#include "shell/host.h"
#include "tests/support/scratch_path.h"

namespace {

using Calls = std::vector<std::pair<std::string, std::string>>;

// What the callbacks saw; they are plain C functions, as the module's are.
Calls g_calls;
// The callbacks have no object to write to, so their results go into globals that SetUp clears
// before each test.
std::map<std::string, std::string> g_values;  // every tile's value when "accept" was pressed

// The packet carries the tile as an opaque handle; the cast holds because the host's handle points
// to its own TileState.
std::string key_of(const ads_callback_packet* packet) { return static_cast<qrv::TileState*>(packet->tile)->key; }

// Copies key and value into strings, so the calls can still be compared after the dialog has ended
// and its tiles are gone.
void record(ads_callback_packet* packet) { g_calls.emplace_back(key_of(packet), packet->value); }

// Reads the tiles before it calls ads_done_dialog, since a dialog that has ended no longer answers
// to its handle. Clearing first keeps values of an earlier dialog out of the snapshot. It does not
// record itself, so "accept" is absent from g_calls where this callback is bound.
void snapshot_and_confirm(ads_callback_packet* packet) {
    g_values.clear();
    for (const qrv::TileState& tile : static_cast<qrv::Dialog*>(packet->dialog)->tiles()) g_values[tile.key] = tile.value;
    ads_done_dialog(packet->dialog, DLGOK);
}

// 7 differs from the statuses of OK, Cancel and "all done", so a test that gets 7 knows the action
// ended the dialog and not a built-in button.
void done_with_7(ads_callback_packet* packet) {
    record(packet);
    ads_done_dialog(packet->dialog, 7);
}

void end_all_dialogs(ads_callback_packet* packet) {
    record(packet);
    ads_term_dialog();
}

// The value a callback sees is its own: setting the tile meanwhile does not change it.
void overwrite_own_tile(ads_callback_packet* packet) {
    // The tile is set before the value is recorded. If packet->value pointed into the tile, record
    // would see "changed by the action" instead of the typed text.
    ads_set_tile(packet->dialog, key_of(packet).c_str(), "changed by the action");
    record(packet);
}

// One dialog with a tile for each rule under test: a length limit of 10, a list with entries 0 to
// 2, a tile disabled from the start, a tile nested in a row, and three radio clusters. Only the
// cluster "side" has a key; the other two have none, so their buttons show that clusters stay
// apart without one. ok_cancel brings the buttons that the tests address as "accept" and "cancel".
constexpr const char* kDialog = R"dcl(
runtime_dlg : dialog {
    label = "Runtime test";
    : edit_box { key = "name"; label = "Name"; edit_limit = 10; }
    : toggle { key = "flag"; label = "Flag"; }
    : popup_list { key = "unit"; label = "Unit"; list = "METER\nLINK\nFEET"; }
    : edit_box { key = "locked"; is_enabled = false; }
    : row { key = "group"; : edit_box { key = "inner"; } }
    : boxed_radio_row { key = "side"; : radio_button { key = "left"; value = "1"; } : radio_button { key = "right"; } }
    : radio_column { : radio_button { key = "up"; value = "1"; } : radio_button { key = "down"; } }
    : radio_column { : radio_button { key = "near"; value = "1"; } : radio_button { key = "far"; } }
    : button { key = "pick"; label = "Pick <"; }
    : text { key = "note"; label = "A note"; }
    ok_cancel;
}
no_buttons_dlg : dialog { : toggle { key = "t"; } }
)dcl";

// Gives each test a session, a scratch directory and the loaded dialog file. The usual order is
// open, bind, start: actions must be in place before start, because start works through all the
// answers before it returns. The ads_ calls name no session; they reach the current one, which is
// the newest when a test makes its own beside session_.
class DialogRuntime : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        g_values.clear();
        dir_ = qrv::test::scratch_path("dialog_runtime");
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        dcl_path_ = write("runtime.dcl", kDialog);
        // A failed load ends the set-up here, since each dialog is created from dcl_id_; the
        // session's output says why it failed.
        ASSERT_EQ(ads_load_dialog(dcl_path_.c_str(), &dcl_id_), RTNORM) << session_.output();
        ASSERT_GE(dcl_id_, 0);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }

    // Returns nullptr with a recorded failure when the dialog cannot be created; the test itself
    // goes on.
    ads_hdlg open(const char* name = "runtime_dlg", CLIENTFUNC default_callback = NULLCB) {
        ads_hdlg dialog = nullptr;
        EXPECT_EQ(ads_new_dialog(name, dcl_id_, default_callback, &dialog), RTNORM);
        return dialog;
    }

    // Answers are handed over before the dialog starts, because it reads them while it runs. They
    // go to session_, so tests with a session of their own must not use this helper. The odd first
    // value of status shows up in a comparison if the host never writes a result.
    int start(ads_hdlg dialog, std::vector<std::string> answers) {
        session_.set_answers(qrv::answers_from_list(std::move(answers), "answers"));
        int status = 12345;
        EXPECT_EQ(ads_start_dialog(dialog, &status), RTNORM);
        return status;
    }

    // Binds one callback to several tiles. A later call for another key leaves these bindings
    // alone, so a test can record most tiles and give "accept" or "cancel" a different action.
    void bind(ads_hdlg dialog, std::initializer_list<const char*> keys, CLIENTFUNC callback = record) {
        for (const char* key : keys) EXPECT_EQ(ads_action_tile(dialog, key, callback), RTNORM) << key;
    }

    qrv::Session session_;
    std::filesystem::path dir_;
    std::string dcl_path_;
    // Negative means no file is loaded, the same sign a failed load leaves in the id.
    int dcl_id_ = -1;
};

TEST_F(DialogRuntime, AnAnswerSetsTheTileAndRunsItsActionWithTheValue) {
    ads_hdlg dialog = open();
    bind(dialog, {"name", "flag", "unit", "pick", "side"});
    bind(dialog, {"accept"}, snapshot_and_confirm);
    // An answer is split at its "=", and the blank after it belongs to the value. Without "=" the
    // answer is a key to press or select, and the empty one presses the default button. "down"
    // sits in a cluster without a key, so it changes the selection but has no action to run and
    // adds nothing to g_calls.
    int status = start(dialog, {"name= two words", "flag=1", "unit=2", "pick", "right", "down", ""});
    EXPECT_EQ(status, DLGOK);
    // Edit box text arrives as typed, blanks included; a pressed button gets a non-empty value;
    // selecting a radio button runs the action of its cluster with the button's key.
    EXPECT_EQ(g_calls, (Calls{{"name", " two words"}, {"flag", "1"}, {"unit", "2"}, {"pick", "1"}, {"side", "right"}}));
    EXPECT_EQ(g_values["name"], " two words");
    EXPECT_EQ(g_values["flag"], "1");
    EXPECT_EQ(g_values["unit"], "2");
    EXPECT_EQ(g_values["left"], "0");
    EXPECT_EQ(g_values["right"], "1");
    // A cluster's value is the key of its selected button, while the buttons themselves hold "0"
    // or "1".
    EXPECT_EQ(g_values["side"], "right");
    // Each cluster keeps its own selection, with a key or without.
    EXPECT_EQ(g_values["up"], "0");
    EXPECT_EQ(g_values["down"], "1");
    EXPECT_EQ(g_values["near"], "1");
    EXPECT_EQ(g_values["far"], "0");
    EXPECT_FALSE(session_.failed());
}

TEST_F(DialogRuntime, TheActionGetsItsOwnCopyOfTheValue) {
    ads_hdlg dialog = open();
    bind(dialog, {"name"}, overwrite_own_tile);
    start(dialog, {"name=typed", "ESC"});
    EXPECT_EQ(g_calls, (Calls{{"name", "typed"}}));
}

// One refused answer with a part of the message it must give. The message is searched for, not
// compared whole, so the entries may leave out its beginning or end.
struct RejectCase {
    const char* answer;
    const char* message;
    const char* disable = nullptr;  // a tile switched off before the dialog starts
};

// The limits are tried just past their edge: "unit" has entries 0 to 2, so 3 is the first one
// refused, and "12345678901" is 11 characters against a limit of 10. Empty values are refused for
// a toggle and for a button, which differs from giving no "=" at all.
const RejectCase kRejected[] = {
    {"nosuch=1", "no tile \"nosuch\""},
    {"nosuch", "no tile \"nosuch\""},
    {"flag=2", "toggle \"flag\" takes 0 or 1, not \"2\""},
    {"flag=", "toggle \"flag\" takes 0 or 1"},
    {"unit=3", "list \"unit\" has 3 entries: no entry \"3\""},
    {"unit=-1", "no entry \"-1\""},
    {"unit=x", "no entry \"x\""},
    {"unit=0 1", "takes one entry number"},
    {"locked=abc", "tile \"locked\" is disabled"},
    {"flag=1", "tile \"flag\" is disabled", "flag"},
    {"inner=3", "tile \"inner\" is disabled", "group"},  // switched off with its row
    {"pick", "tile \"pick\" is disabled", "pick"},
    {"name=12345678901", "edit box \"name\" takes at most 10 characters"},
    {"note=hello", "\"note\" is a text, which cannot be changed"},
    {"flag", "\"flag\" is a toggle, not a button"},
    {"pick=", "is pressed with a value that is not empty"},
    {"side=flag", "\"side\" has no radio button \"flag\""},
    {"ESC", "the cancel button \"cancel\" is disabled", "cancel"},
    {"", "the default button \"accept\" is disabled", "accept"},
};

TEST_F(DialogRuntime, AnAnswerTheDialogCannotTakeStopsTheScriptAtItsLine) {
    for (const RejectCase& c : kRejected) {
        SCOPED_TRACE(std::string("answer: ") + c.answer);
        // A refusal fails the whole run, and a failed session opens no further dialogs, so the
        // cases cannot share one. The file is loaded again because ids belong to the session;
        // open() then uses the new dcl_id_.
        qrv::Session session;  // a fresh script run each time
        ASSERT_EQ(ads_load_dialog(dcl_path_.c_str(), &dcl_id_), RTNORM);
        g_calls.clear();
        ads_hdlg dialog = open();
        // Binding the refused tile and both closing buttons too means that an action run by
        // mistake would appear in g_calls.
        bind(dialog, {"name", "flag", "unit", "locked", "inner", "pick", "side", "note", "accept", "cancel"});
        if (c.disable) {
            ASSERT_EQ(ads_mode_tile(dialog, c.disable, MODE_DISABLE), RTNORM);
        }
        // The case is the second answer, between one that must work and one that must not be
        // reached. Answers count from 1, so the failure has to name script.txt:2.
        session.set_answers(qrv::answers_from_list({"name=ok", c.answer, "accept"}, "script.txt"));
        int status = 0;
        ASSERT_EQ(ads_start_dialog(dialog, &status), RTNORM);

        EXPECT_EQ(status, DLGALLDONE);
        EXPECT_TRUE(session.failed());
        // rfind from position 0 can match only at the start, so this tests that the message begins
        // with the place and the dialog's name.
        EXPECT_EQ(session.failure().rfind("script.txt:2: Dialog runtime_dlg: ", 0), 0u) << session.failure();
        EXPECT_NE(session.failure().find(c.message), std::string::npos) << session.failure();
        EXPECT_EQ(g_calls, (Calls{{"name", "ok"}}));  // nothing after the refused line ran
    }
}

TEST_F(DialogRuntime, TheTerminalShowsTheFormAndAsksAgainAfterARefusal) {
    ads_hdlg dialog = open();
    ads_mode_tile(dialog, "pick", MODE_DISABLE);
    // Three lines are typed: a value the toggle refuses, a valid one, and an empty line for Enter.
    // The last argument of answers_from_stream marks the source as interactive, so the refusal is
    // shown and the next line is read instead of failing the run.
    std::istringstream typed("flag=5\nflag=1\n\n");
    session_.set_answers(qrv::answers_from_stream(typed, "terminal", true));
    int status = 0;
    ASSERT_EQ(ads_start_dialog(dialog, &status), RTNORM);
    EXPECT_EQ(status, DLGOK);
    EXPECT_FALSE(session_.failed());

    const std::string shown = session_.output();
    EXPECT_NE(shown.find("=== Runtime test (runtime_dlg) ==="), std::string::npos) << shown;
    EXPECT_NE(shown.find("takes 0 or 1, not \"5\""), std::string::npos);
    std::istringstream lines(shown);
    // Maps the first word of each output line to the line. Only the first line for a key is kept,
    // so later output that starts with the same word cannot replace the form's line.
    std::map<std::string, std::string> row;  // form line by its key
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string key;
        if (words >> key && !row.count(key)) row[key] = line;
    }
    EXPECT_NE(row["name"].find("Name"), std::string::npos);
    // Entries are numbered from 0, split at the newlines in the list text. The selection shown is
    // 0 although the dialog file gives "unit" no value.
    EXPECT_NE(row["unit"].find("[0] of 0=METER 1=LINK 2=FEET"), std::string::npos);
    EXPECT_NE(row["pick"].find("(disabled)"), std::string::npos);
    EXPECT_NE(row["locked"].find("(disabled)"), std::string::npos);
    EXPECT_EQ(row["flag"].find("(disabled)"), std::string::npos);
}

// bind_cancel picks between the built-in close of the cancel button and an action that ends the
// dialog itself.
struct EndingCase {
    std::vector<std::string> answers;
    bool bind_cancel;  // cancel runs done_with_7 instead of its built-in close
    int status;
};

TEST_F(DialogRuntime, HowADialogEnds) {
    // A dialog that has run to its end is gone.
    ads_hdlg done = open();
    start(done, {""});
    EXPECT_EQ(ads_set_tile(done, "flag", "1"), RTERROR);
    EXPECT_EQ(ads_start_dialog(done, nullptr), RTERROR);

    const EndingCase cases[] = {
        {{""}, false, DLGOK},          // Enter presses the default button, OK
        {{"accept"}, false, DLGOK},
        {{"ESC"}, false, DLGCANCEL},   // Esc presses the cancel button
        {{"cancel"}, false, DLGCANCEL},
        {{"ESC"}, true, 7},            // an action ends it with the status it gives
        {{"flag=1"}, false, DLGALLDONE},  // answers run out: ended by the host (keep last: the run fails)
    };
    // All cases run in session_, each with a new dialog and new answers. The case that runs out of
    // answers marks the session failed, after which open() could create nothing.
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.answers.front());
        ads_hdlg dialog = open();
        if (c.bind_cancel) bind(dialog, {"cancel"}, done_with_7);
        EXPECT_EQ(start(dialog, c.answers), c.status);
    }
}

TEST_F(DialogRuntime, EndingAllDialogsFromAnActionGivesMinusOne) {
    ads_hdlg dialog = open();
    bind(dialog, {"pick"}, end_all_dialogs);
    // The status is the one the host gives when answers run out, but here the action asks for it
    // while an answer is still waiting.
    EXPECT_EQ(start(dialog, {"pick", "flag=1"}), DLGALLDONE);
    EXPECT_EQ(g_calls, (Calls{{"pick", "1"}}));
}

TEST_F(DialogRuntime, TheDefaultActionServesTilesWithoutTheirOwn) {
    ads_hdlg dialog = open("runtime_dlg", record);
    bind(dialog, {"cancel"}, done_with_7);
    // An action replaces the built-in close of a button. The empty answer presses "accept", whose
    // default action only records, so the dialog stays open and takes ESC; "cancel" has its own
    // action, which ends it with 7.
    EXPECT_EQ(start(dialog, {"flag=1", "", "ESC"}), 7);
    EXPECT_EQ(g_calls, (Calls{{"flag", "1"}, {"accept", "1"}, {"cancel", "1"}}));
}

TEST_F(DialogRuntime, ListsAreFilledAndChangedByTheProgram) {
    ads_hdlg dialog = open();
    // ads_add_list names no dialog or tile: it writes to the list opened by the last
    // ads_start_list, until ads_end_list. LIST_NEW drops the three entries from the file and
    // leaves A, B; LIST_APPEND makes A, B, C; LIST_CHANGE at 1 replaces B with b.
    ASSERT_EQ(ads_start_list(dialog, "unit", LIST_NEW, 0), RTNORM);
    ads_add_list("A");
    ads_add_list("B");
    ASSERT_EQ(ads_end_list(), RTNORM);
    ASSERT_EQ(ads_start_list(dialog, "unit", LIST_APPEND, 0), RTNORM);
    ads_add_list("C");
    ads_end_list();
    ASSERT_EQ(ads_start_list(dialog, "unit", LIST_CHANGE, 1), RTNORM);
    ads_add_list("b");
    ads_end_list();
    // Looks the tile up in the host itself, since the list entries are not part of any callback
    // packet.
    auto& runtime = session_.part<qrv::DialogRuntime>();
    EXPECT_EQ(runtime.find(dialog)->find("unit")->items, (std::vector<std::string>{"A", "b", "C"}));

    // The last list was ended above, so there is none to add to and none to end.
    EXPECT_EQ(ads_add_list("no list started"), RTERROR);
    EXPECT_EQ(ads_end_list(), RTERROR);
    EXPECT_EQ(ads_start_list(dialog, "flag", LIST_NEW, 0), RTERROR);  // not a list
    // The three entries have numbers 0 to 2, so 3 names no entry to change.
    EXPECT_EQ(ads_start_list(dialog, "unit", LIST_CHANGE, 3), RTERROR);

    bind(dialog, {"unit"});
    EXPECT_EQ(start(dialog, {"unit=2", "ESC"}), DLGCANCEL);
    EXPECT_EQ(g_calls, (Calls{{"unit", "2"}}));
}

TEST_F(DialogRuntime, TheProgramSetsTilesItKnowsAndHearsOfThoseItDoesNot) {
    ads_hdlg dialog = open();
    // Setting one radio button moves its cluster's selection: "left" was on in the file, and the
    // snapshot below finds it off and "side" naming "right".
    EXPECT_EQ(ads_set_tile(dialog, "right", "1"), RTNORM);
    EXPECT_EQ(ads_set_tile(dialog, "missing", "1"), RTERROR);
    EXPECT_EQ(ads_mode_tile(dialog, "missing", MODE_DISABLE), RTERROR);
    EXPECT_EQ(ads_action_tile(dialog, "missing", record), RTERROR);
    EXPECT_NE(session_.output().find("Dialog runtime_dlg has no tile \"missing\""), std::string::npos)
        << session_.output();
    bind(dialog, {"accept"}, snapshot_and_confirm);
    start(dialog, {""});
    EXPECT_EQ(g_values["side"], "right");
    EXPECT_EQ(g_values["left"], "0");
}

TEST_F(DialogRuntime, LoadingAndCreatingFailClearly) {
    std::string bad = write("bad.dcl", "bad_dlg : dialog {\n  : button { key = \"x\" }\n}\n");
    // The positive start value proves that a failed load writes a negative id and does not leave
    // the old one standing.
    int id = 99;
    EXPECT_EQ(ads_load_dialog(bad.c_str(), &id), RTERROR);
    EXPECT_LT(id, 0);
    EXPECT_NE(session_.output().find(bad + ":2: expected ';'"), std::string::npos) << session_.output();

    id = 99;
    EXPECT_EQ(ads_load_dialog((dir_ / "none.dcl").c_str(), &id), RTERROR);
    EXPECT_LT(id, 0);
    EXPECT_NE(session_.output().find((dir_ / "none.dcl").string() + ": cannot be read"), std::string::npos);

    // Starts as a non-null handle, so the nullptr below can only come from the failed call
    // clearing it.
    ads_hdlg dialog = reinterpret_cast<ads_hdlg>(1);
    EXPECT_EQ(ads_new_dialog("not_in_the_file", dcl_id_, NULLCB, &dialog), RTERROR);
    EXPECT_EQ(dialog, nullptr);
    EXPECT_EQ(ads_new_dialog("runtime_dlg", dcl_id_ + 100, NULLCB, &dialog), RTERROR);

    ASSERT_EQ(ads_unload_dialog(dcl_id_), RTNORM);
    // Unloading makes the id invalid for new dialogs, though the file is still on disk.
    EXPECT_EQ(ads_new_dialog("runtime_dlg", dcl_id_, NULLCB, &dialog), RTERROR);
}

TEST_F(DialogRuntime, AStoppedScriptOpensNoMoreDialogs) {
    // Otherwise a program that reopens its dialog whenever it ends would go round for ever.
    ads_hdlg dialog = open();
    EXPECT_EQ(start(dialog, {"nosuch=1"}), DLGALLDONE);
    ASSERT_TRUE(session_.failed());
    ads_hdlg again = nullptr;
    EXPECT_EQ(ads_new_dialog("runtime_dlg", dcl_id_, NULLCB, &again), RTERROR);
}

TEST_F(DialogRuntime, ADialogWithoutButtonsRefusesEnterAndEsc) {
    for (const char* answer : {"", "ESC"}) {
        // Each refusal fails its run, so each answer gets a new session and loads the file again.
        qrv::Session session;
        ASSERT_EQ(ads_load_dialog(dcl_path_.c_str(), &dcl_id_), RTNORM);
        ads_hdlg dialog = open("no_buttons_dlg");
        session.set_answers(qrv::answers_from_list({answer}, "script"));
        int status = 0;
        ads_start_dialog(dialog, &status);
        EXPECT_EQ(status, DLGALLDONE);
        // *answer is the first character: zero for the empty answer, which asks for the default
        // button, and 'E' for ESC.
        EXPECT_NE(session.failure().find(*answer ? "there is no cancel button" : "there is no default button"),
                  std::string::npos)
            << session.failure();
    }
}

// Every dialog the project ships can be confirmed with Enter and left with Esc.
TEST_F(DialogRuntime, TheProjectDialogsHaveADefaultAndACancelButton) {
    // Counted so that an empty directory, or one without .dcl files, fails the test instead of
    // passing with nothing checked.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QRV_SOURCE_DIR) / "dcl")) {
        if (entry.path().extension() != ".dcl") continue;
        ++files;
        SCOPED_TRACE(entry.path().string());
        int id = -1;
        ASSERT_EQ(ads_load_dialog(entry.path().c_str(), &id), RTNORM) << session_.output();
        // The loaded file is taken from the runtime by its id to learn the names of its dialogs;
        // at() throws if the id is unknown, which fails the test.
        const auto& file = *session_.part<qrv::DialogRuntime>().files.at(id);
        ASSERT_FALSE(file.dialogs.empty());
        for (const auto& [name, tile] : file.dialogs) {
            SCOPED_TRACE(name);
            // Each dialog is created twice, once for Enter and once for Esc, because it is gone
            // after its first end. No actions are bound, so the statuses come from the built-in
            // closes.
            for (auto [answer, status] : {std::pair{"", DLGOK}, std::pair{"ESC", DLGCANCEL}}) {
                ads_hdlg dialog = nullptr;
                ASSERT_EQ(ads_new_dialog(name.c_str(), id, NULLCB, &dialog), RTNORM);
                EXPECT_EQ(start(dialog, {answer}), status);
            }
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace

namespace {

// Host faults never cross into the module as exceptions, even without a session to report to.
TEST(DialogInterfaceWithoutSession, AnswersWithErrorCodes) {
    // No fixture is used here, so no session exists. The start value shows that even then the
    // failed load writes a negative id.
    int id = 5;
    EXPECT_EQ(ads_load_dialog("any.dcl", &id), RTERROR);
    EXPECT_LT(id, 0);
    EXPECT_EQ(ads_term_dialog(), RTERROR);
    // The registry call follows the same rule as the dialog calls: it returns an error code
    // without a session. The exact code is left open.
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &key), ERROR_SUCCESS);
}

}  // namespace
