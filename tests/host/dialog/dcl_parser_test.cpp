// Dialog definition files: inheritance, the standard tiles, and faults
// named with their file and line.
#include <gtest/gtest.h>
#include <sys/stat.h>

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
    // The tile itself is tested before its children. The pointer returned leads into the tree, so
    // the DclFile that owns the tiles must outlive it; the tests therefore keep the file in a
    // local variable.
    if (tile.text("key") == key) return &tile;
    for (const DclTile& child : tile.children)
        if (const DclTile* found = keyed(child, key)) return found;
    return nullptr;
}

// Shared by the first two tests. It mixes the two ways to place a tile: ": name { ... }" makes one
// with attributes of its own, while "name;" takes a definition as it stands. Both comment styles,
// and a stray semicolon after the last brace, must be accepted as well.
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
    // The kind is the built-in tile at the root of the chain wide_number, number_box, edit_box,
    // whereas the name stays the one written in the dialog.
    EXPECT_EQ(wide->kind, "edit_box");
    EXPECT_EQ(wide->name, "wide_number");
    EXPECT_EQ(wide->text("edit_width"), "20");  // its own prototype's
    EXPECT_EQ(wide->text("edit_limit"), "12");  // from two levels up
    EXPECT_TRUE(wide->flag("fixed_width"));
    // The type follows the way a value is written, not what it looks like: a bare 20 is an
    // Integer, and the quoted "1.5" stays a String.
    EXPECT_EQ(wide->attributes.at("edit_width").type, qrv::DclValue::Type::Integer);
    EXPECT_EQ(wide->attributes.at("value").type, qrv::DclValue::Type::String);

    // Several bases: the kind comes from the first, attributes from all.
    const DclTile* marked = keyed(*dialog, "m");
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->kind, "edit_box");
    // This flag can only come from default_button, the second base; number_box and wide_number do
    // not set it.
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
    // All four tiles come from the single line ok_cancel_help_errtile. They are checked together
    // here because the lines below dereference each pointer.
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
    // Counted from 1, in the text of the case.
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
            // ADD_FAILURE records the miss and goes on, so one text that loads by mistake does not
            // hide the results of the cases after it.
            ADD_FAILURE() << "no fault found";
        } catch (const DclError& e) {
            EXPECT_EQ(e.file(), "faulty.dcl");
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
            // rfind with position 0 matches only at the start, so what() has to begin with
            // "faulty.dcl:", the line and a colon.
            EXPECT_EQ(std::string(e.what()).rfind("faulty.dcl:" + std::to_string(c.line) + ": ", 0), 0u);
        }
    }
}

std::string repeated(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

// Definitions p1..pN, each holding the one before twice.
std::string doubling(int levels) {
    // With p0 holding 2 tiles and each level holding one row plus two copies of the level before,
    // pN expands to 3 * 2^N - 1 tiles: 5 for p1, 3071 for p10 and 6143 for p11. The text itself
    // grows by only one line a level, with pN on line N + 1.
    std::string dcl = "p0 : row { : text { } }\n";
    for (int i = 1; i <= levels; ++i)
        dcl += "p" + std::to_string(i) + " : row { p" + std::to_string(i - 1) + "; p" + std::to_string(i - 1) + "; }\n";
    return dcl;
}

// c1..cN, each based on the one before, listed from cN down (the slow order
// for a resolver that follows every chain afresh) or from c1 up.
std::string chain(int levels, bool downwards) {
    std::string dcl;
    for (int k = 1; k <= levels; ++k) {
        // For three levels, downwards gives c3, c2, c1 and upwards c1, c2, c3. c0 comes last in
        // both orders, so c1 is always based on a name defined further down.
        const int i = downwards ? levels + 1 - k : k;
        dcl += "c" + std::to_string(i) + " : c" + std::to_string(i - 1) + " { }\n";
    }
    return dcl + "c0 : row { }\n";
}

// Dialogs d0..dN-1, each holding the tile named.
std::string many_dialogs(const std::string& tile, int count) {
    // Each dialog gets a line and an expanded copy of the tile, so the total grows with the count
    // while every single dialog stays the same size.
    std::string dcl;
    for (int i = 0; i < count; ++i) dcl += "d" + std::to_string(i) + " : dialog { " + tile + "; }\n";
    return dcl;
}

struct LimitCase {
    const char* name;
    // A std::string, unlike the text of a FaultCase, since these texts are built when the test
    // runs.
    std::string text;
    // Zero means that the line is not checked; it is used where a limit concerns the file as a
    // whole and not one place in it.
    long line;
    const char* message;
};

// Small texts can ask for huge results, so the limits apply at several stages: the size of the
// text, the tiles written in it, the nesting, the length of a chain of bases, and the tiles after
// expansion, both for one dialog and for the whole file.
TEST(DclParser, FilesPastTheLimitsAreRefusedAtTheirLine) {
    const LimitCase cases[] = {
        {"nested 65 deep", "d : dialog {\n" + repeated(": row {\n", 64) + repeated("}\n", 65), 65,
         "tiles nested more than 64 deep"},
        {"20 000 deep", repeated("d : row {", 20000), 1, "tiles nested more than 64 deep"},
        {"too many tiles written", "d : dialog {\n" + repeated("spacer;\n", 5000) + "}\n", 5001,
         "more than 5000 tiles in one file"},
        // p11 holds 6143 rows and texts.
        {"expanding", doubling(30), 12, "more than 5000 tiles in one dialog or prototype"},
        {"long chain, downwards", chain(100, true), 65, "based on one another more than 64 deep"},
        {"long chain, upwards", chain(100, false), 63, "based on one another more than 64 deep"},
        {"expanding into many dialogs", doubling(10) + many_dialogs("p10", 400), 0,
         "expand to more than 1000000 tiles and attributes"},
        {"too large", "d : dialog { label = \"" + std::string(256 * 1024, 'x') + "\"; }", 0, "larger than 256 KiB"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            load_dcl_text(c.text, "limits.dcl");
            ADD_FAILURE() << "no fault found";
        } catch (const DclError& e) {
            EXPECT_EQ(e.file(), "limits.dcl");
            if (c.line > 0) {
                EXPECT_EQ(e.line(), c.line) << e.what();
            }
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
        }
    }
}

// The counterpart of the refusals above, close to the same limits: the nesting reaches 52 levels
// with the dialog and the spacer, p10 expands to 3071 tiles, and c60 rests on 60 definitions and
// the built-in row. A limit made stricter by mistake shows up here.
TEST(DclParser, AFileWithinTheLimitsLoads) {
    std::string text = "d : dialog {\n" + repeated(": row {\n", 50) + "spacer;\n" + repeated("}\n", 51);
    text += doubling(10) + "e : dialog { p10; }\n" + chain(60, true) + "f : dialog { c60; }\n";
    const DclFile file = load_dcl_text(text, "within.dcl");
    EXPECT_EQ(file.dialogs.size(), 3u);
    const DclTile* e = file.dialog("e");
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->children.size(), 1u);
    // The dialog's one child is p10 itself, and its two children are the copies of p9, so
    // expansion keeps the tree's shape and does not flatten it.
    EXPECT_EQ(e->children[0].children.size(), 2u);
}

// Gives each test an empty scratch folder and a way to put files in it, for faults and names that
// depend on real files lying beside one another.
class DclIncludes : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = qrv::test::scratch_path("dcl_include");
        // Clears what an interrupted earlier run may have left, as a stale file could satisfy an
        // @include that ought to fail.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the caller receives the path and loads it.
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
    std::filesystem::path dir_;
};

// The included name has no folder, so it must be looked up beside main.dcl. Everything in the
// included file joins the result: its prototype can be used as a base, and its dialog can be found
// by name.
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

TEST_F(DclIncludes, AFileIncludedFromSeveralPlacesIsReadOnce) {
    // Two definitions of one name would be a fault if common.dcl were
    // taken in twice as the file's own; the included ones simply join.
    write("common.dcl", "shared_box : edit_box { edit_width = 9; }\n");
    write("left.dcl", "@include \"common.dcl\"\nleft_box : shared_box { }\n");
    // The second spelling, "./common.dcl", names the same file, so files have to be recognised by
    // what the path leads to and not by its text.
    write("right.dcl", "@include \"common.dcl\"\n@include \"./common.dcl\"\nright_box : shared_box { }\n");
    auto main = write("main.dcl", "@include \"left.dcl\"\n@include \"right.dcl\"\n"
                                  "d : dialog { : left_box { key = \"l\"; } : right_box { key = \"r\"; } ok_only; }\n");
    const DclFile file = qrv::load_dcl_file(main);
    ASSERT_NE(file.dialog("d"), nullptr);
    // The width passes from shared_box through right_box, which shows that the file included last
    // still sees the prototype that was read earlier through left.dcl.
    EXPECT_EQ(keyed(*file.dialog("d"), "r")->text("edit_width"), "9");
}

TEST_F(DclIncludes, OnlyRegularFilesWithinTheLimitsAreRead) {
    std::filesystem::create_directories(dir_ / "folder.dcl");
    ASSERT_EQ(::mkfifo((dir_ / "pipe.dcl").c_str(), 0600), 0);  // opening it would wait for a writer
    // The 256 KiB of filler alone reach the limit, and the comment marks and the line end take the
    // file past it.
    write("large.dcl", "// " + std::string(256 * 1024, 'x') + "\n");
    std::string many;
    for (int i = 0; i <= 32; ++i) {
        write("part" + std::to_string(i) + ".dcl", "");
        many += "@include \"part" + std::to_string(i) + ".dcl\"\n";
    }
    // A file that cannot be taken in is reported at the @include line of the file that asks for
    // it, unlike a fault inside an included file, which names that file. /dev/zero has no end, so
    // it must be turned away by its type before reading starts.
    const struct {
        std::string text;
        long line;
        const char* message;
    } cases[] = {
        {"\n@include \"folder.dcl\"\n", 2, "it is not a regular file"},
        {"\n@include \"pipe.dcl\"\n", 2, "it is not a regular file"},
        {"@include \"/dev/zero\"\n", 1, "cannot read /dev/zero: it is not a regular file"},
        {"@include \"large.dcl\"\n", 1, "larger than 256 KiB"},
        {many, 33, "more than 32 files included"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        auto main = write("main.dcl", c.text);
        try {
            qrv::load_dcl_file(main);
            ADD_FAILURE() << "no fault found";
        } catch (const DclError& e) {
            EXPECT_EQ(e.file(), main.string());
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
        }
    }
    // The same refusal must hold for the file named by the caller. No @include line leads to it,
    // so the wording differs and no line is checked.
    try {
        qrv::load_dcl_file(dir_ / "pipe.dcl");
        ADD_FAILURE() << "no fault found";
    } catch (const DclError& e) {
        EXPECT_NE(e.message().find("cannot be read: it is not a regular file"), std::string::npos) << e.what();
    }
}

}  // namespace
