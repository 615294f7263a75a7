// Dialog definition files: inheritance, the standard tiles, and faults
// named with their file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/dialog/dcl_model.h"
#include "host/dialog/dcl_resolver.h"
#include "tests/support/scratch_path.h"

namespace {

using qrv::DclError;
using qrv::DclFile;
using qrv::DclTile;
using qrv::load_dcl_text;

// The first tile below `tile` (depth first) with the key.
const DclTile* keyed(const DclTile& tile, const std::string& key) {
    if (tile.text("key") == key) return &tile;
    for (const DclTile& child : tile.children)
        if (const DclTile* found = keyed(child, key)) return found;
    return nullptr;
}

constexpr const char* kPrototypes = R"dcl(
// prototypes: a narrow number field and a wider one made from it
number_box : edit_box { edit_width = 8; fixed_width = true; edit_limit = 12; }
wide_number : number_box { edit_width = 20; }
/* a subassembly: a labelled row
   of two tiles */
pair_row : row {
    label = "Pair";
    : number_box { key = "left"; }
    : number_box { key = "right"; }
}
marked : wide_number : default_button { alignment = left; }

test_dlg : dialog {
    label = "Escapes: \"quoted\" and back\\slash";
    : wide_number { key = "w"; label = "Wide"; value = "1.5"; }
    : marked { key = "m"; }
    pair_row;
    spacer_1;
    : toggle { key = "tg"; }
    ok_cancel_help_errtile;
};
)dcl";

TEST(DclParser, PrototypesPassTheirAttributesDownAndTheOwnOnesWin) {
    const DclFile file = load_dcl_text(kPrototypes, "prototypes.dcl");
    ASSERT_EQ(file.dialogs.size(), 1u);  // prototypes are no dialogs
    const DclTile* dialog = file.dialog("test_dlg");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->kind, "dialog");
    EXPECT_EQ(dialog->text("label"), "Escapes: \"quoted\" and back\\slash");

    const DclTile* wide = keyed(*dialog, "w");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->kind, "edit_box");
    EXPECT_EQ(wide->name, "wide_number");
    EXPECT_EQ(wide->text("edit_width"), "20");  // its own prototype's
    EXPECT_EQ(wide->text("edit_limit"), "12");  // from two levels up
    EXPECT_TRUE(wide->flag("fixed_width"));
    EXPECT_EQ(wide->attributes.at("edit_width").type, qrv::DclValue::Type::Integer);
    EXPECT_EQ(wide->attributes.at("value").type, qrv::DclValue::Type::String);

    // Several bases: the kind comes from the first, attributes from all.
    const DclTile* marked = keyed(*dialog, "m");
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->kind, "edit_box");
    EXPECT_TRUE(marked->flag("is_default"));
    EXPECT_EQ(marked->text("alignment"), "left");
    EXPECT_EQ(marked->attributes.at("alignment").type, qrv::DclValue::Type::Word);

    // A subassembly brings its children along.
    EXPECT_NE(keyed(*dialog, "left"), nullptr);
    EXPECT_NE(keyed(*dialog, "right"), nullptr);
}

TEST(DclParser, StandardTilesNeedNoDefinition) {
    const DclFile file = load_dcl_text(kPrototypes, "prototypes.dcl");
    const DclTile& dialog = *file.dialog("test_dlg");
    const DclTile* ok = keyed(dialog, "accept");
    const DclTile* cancel = keyed(dialog, "cancel");
    const DclTile* help = keyed(dialog, "help");
    const DclTile* error = keyed(dialog, "error");
    ASSERT_TRUE(ok && cancel && help && error);
    EXPECT_EQ(ok->kind, "button");
    EXPECT_TRUE(ok->flag("is_default"));
    EXPECT_FALSE(ok->flag("is_cancel"));
    EXPECT_TRUE(cancel->flag("is_cancel"));
    EXPECT_EQ(cancel->text("label"), "Cancel");
    EXPECT_EQ(error->kind, "text");

    const DclFile only = load_dcl_text("o : dialog { ok_only; }", "only.dcl");
    const DclTile* lone = keyed(*only.dialog("o"), "accept");
    ASSERT_NE(lone, nullptr);
    // The one button of an OK-only dialog is also the one that Esc presses.
    EXPECT_TRUE(lone->flag("is_default"));
    EXPECT_TRUE(lone->flag("is_cancel"));
}

struct FaultCase {
    const char* text;
    long line;
    const char* message;  // a part of the message
};

const FaultCase kFaults[] = {
    {"d : dialog {\n  label = \"x\"\n  ok_only;\n}", 3, "expected ';'"},
    {"d : dialog {\n  label = \"not closed;\n}", 2, "string not closed"},
    {"d : dialog {\n /* open\n\n ok_only; }", 2, "comment not closed"},
    {"d : dialog {\n  ok_only;\n", 3, "'}' missing"},
    {"d : dialog {\n  : no_such_tile { key = \"a\"; }\n}", 2, "unknown tile 'no_such_tile'"},
    {"d : dialog {\n  : button {\n    : toggle { key = \"t\"; }\n  }\n}", 2, "a button cannot hold other tiles"},
    {"d : dialog {\n  : toggle { key = \"a\"; }\n  : edit_box { key = \"a\"; }\n}", 3, "key \"a\" is already used at line 2"},
    {"p : button { }\np : toggle { }\n", 2, "'p' is already defined at line 1"},
    {"a : b { }\nb : a { }\nd : dialog { a; }\n", 1, "defined in terms of itself"},
    {"button : tile { }\n", 1, "built-in tile"},
    {"d : dialog {\n  width = ;\n}", 2, "expected a value"},
    {"d : dialog {\n  label \"x\";\n}", 2, "expected '=', ';' or ':'"},
    {"d : dialog {\n  # ok_only;\n}", 2, "unexpected character '#'"},
    {"d dialog { }", 1, "expected ':'"},
    {"d : dialog ;", 1, "expected '{'"},
    {"\n\n@include \"not_there.dcl\"\n", 3, "cannot read"},
    {"@import \"x.dcl\"", 1, "unknown directive"},
};

TEST(DclParser, FaultsAreNamedWithFileAndLine) {
    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.text);
        try {
            load_dcl_text(c.text, "faulty.dcl");
            ADD_FAILURE() << "no fault found";
        } catch (const DclError& e) {
            EXPECT_EQ(e.file(), "faulty.dcl");
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("faulty.dcl:" + std::to_string(c.line) + ": ", 0), 0u);
        }
    }
}

class DclIncludes : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = qrv::test::scratch_path("dcl_include");
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
    std::filesystem::path dir_;
};

TEST_F(DclIncludes, IncludedPrototypesAndDialogsAreAvailable) {
    write("common.dcl", "shared_box : edit_box { edit_width = 9; }\nother_dlg : dialog { ok_only; }\n");
    auto main = write("main.dcl", "@include \"common.dcl\"\nmain_dlg : dialog { : shared_box { key = \"s\"; } ok_cancel; }\n");
    const DclFile file = qrv::load_dcl_file(main);
    ASSERT_NE(file.dialog("main_dlg"), nullptr);
    EXPECT_NE(file.dialog("other_dlg"), nullptr);
    const DclTile* box = keyed(*file.dialog("main_dlg"), "s");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text("edit_width"), "9");
}

TEST_F(DclIncludes, AFaultInAnIncludedFileNamesThatFile) {
    write("broken.dcl", "\nbad : edit_box { width = 3 }\n");
    auto main = write("main.dcl", "@include \"broken.dcl\"\nd : dialog { ok_only; }\n");
    try {
        qrv::load_dcl_file(main);
        FAIL() << "no fault found";
    } catch (const DclError& e) {
        EXPECT_EQ(std::filesystem::path(e.file()).filename(), "broken.dcl");
        EXPECT_EQ(e.line(), 2);
    }
}

TEST_F(DclIncludes, FilesThatIncludeEachOtherAreRefused) {
    write("a.dcl", "@include \"b.dcl\"\n");
    write("b.dcl", "\n@include \"a.dcl\"\n");
    try {
        qrv::load_dcl_file(dir_ / "a.dcl");
        FAIL() << "no fault found";
    } catch (const DclError& e) {
        EXPECT_EQ(std::filesystem::path(e.file()).filename(), "b.dcl");
        EXPECT_EQ(e.line(), 2);
    }
}

}  // namespace
