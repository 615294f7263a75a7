// Records added to drawings read from files take the form of the file:
// handles that collide with none, owners, markers, counts, R12 forms,
// the file's own spelling of tags.
#include <gtest/gtest.h>

#include <algorithm>

#include "dxf_test_files.h"
#include "dxf/drawing.h"

namespace qrv {
namespace {

// DXF text from "code value" lines, codes right-aligned as most writers do.
std::string dxf_text(std::initializer_list<std::string_view> lines, std::string_view eol = "\n", bool padded = true) {
    std::string out;
    for (std::string_view line : lines) {
        // The first blank parts the code from the value and only that one is removed, so "20  2.0"
        // gives the value " 2.0" with its leading blank. An entry without a blank becomes a code
        // followed by an empty value line.
        auto blank = line.find(' ');
        std::string code(line.substr(0, blank));
        // Codes are filled up to three columns: 8 gets two blanks, 70 gets one and 100 stays as it
        // is.
        if (padded && code.size() < 3) code.insert(0, 3 - code.size(), ' ');
        out += code;
        out += eol;
        if (blank != std::string_view::npos) out += line.substr(blank + 1);
        out += eol;
    }
    return out;
}

class Additions : public ::testing::Test {
protected:
    std::unique_ptr<dxf::Drawing> read_text(const std::string& text) {
        test::write_file(dir / "in.dxf", text);
        return dxf::Drawing::read(dir / "in.dxf");
    }
    std::unique_ptr<dxf::Drawing> reread(dxf::Drawing& d) {
        d.save(dir / "out.dxf");
        return dxf::Drawing::read(dir / "out.dxf");
    }
    // Gives the first group with the code, so for a code that occurs more than once, such as 100,
    // the later ones have to be looked for in the list itself.
    static std::string value(const dxf::GroupList& groups, int code) {
        for (const dxf::Group& g : groups)
            if (g.code == code) return g.value;
        return "<none>";
    }
    static bool has(const dxf::GroupList& groups, int code) { return value(groups, code) != "<none>"; }

    test::TempDir dir;
};

const dxf::GroupList kText = {{0, "TEXT"}, {8, "0"}, {10, "1"}, {20, "2"}, {30, "0"}, {40, "2.5"}, {1, "N 12%%d"}};

TEST_F(Additions, NewHandlesPassEveryHandleEvenWhenHandseedIsTooLow) {
    auto d = read_text(dxf_text({"0 SECTION", "2 HEADER", "9 $ACADVER", "1 AC1015", "9 $HANDSEED", "5 10", "0 ENDSEC"}) +
                       test::default_tables_text() + dxf_text({"0 SECTION", "2 ENTITIES", "0 LINE", "5 3F", "100 AcDbEntity", "8 0", "0 LINE", "5 0",
                                 "8 0", "0 LINE", "5 20", "8 0", "0 ENDSEC", "0 EOF"}));
    // $HANDSEED says 10, but the entities go up to 3F. The new handle is one past the largest in
    // hexadecimal, 40, and the seed moves on to 41.
    dxf::RecordId id = d->append_entity(kText);
    EXPECT_EQ(d->handle(id), "40");
    EXPECT_EQ(value(*d->header_var("$HANDSEED"), 5), "41");
    // handle 0 is an ordinary handle
    auto zero = d->find_by_handle("0");
    ASSERT_TRUE(zero);
    EXPECT_EQ(d->type(*zero), "LINE");
    EXPECT_EQ(d->find_by_handle("40"), id);
    // Handles are compared as hexadecimal numbers, so 3f finds 3F. 41 is only the seed and belongs
    // to no record yet, and text that is no number finds nothing.
    EXPECT_EQ(d->find_by_handle("3f"), d->first_entity());
    EXPECT_FALSE(d->find_by_handle("41"));
    EXPECT_FALSE(d->find_by_handle("not hex"));
}

TEST_F(Additions, R12FileGetsR12Forms) {
    const std::string head = dxf_text({"0 SECTION", "2 HEADER", "9 $ACADVER", "1 AC1009"});
    const std::string rest = dxf_text({"9 $HANDSEED", "5 30", "0 ENDSEC", "0 SECTION", "2 TABLES", "0 TABLE",
                                       "2 LAYER", "70 1", "0 LAYER", "2 0", "70 0", "62 7", "6 CONTINUOUS", "0 ENDTAB",
                                       "0 ENDSEC", "0 SECTION", "2 ENTITIES", "0 LINE", "5 2A", "8 0", "0 ENDSEC",
                                       "0 EOF"});
    // With 1 a new entity gets a handle in group 5, with 0 it gets none. The new layer has no
    // handle in either case.
    for (const char* handling : {"1", "0"}) {
        SCOPED_TRACE(std::string("$HANDLING ") + handling);
        auto d = read_text(head + dxf_text({"9 $HANDLING"}) + " 70\n" + handling + "\n" + rest);
        dxf::RecordId text = d->append_entity(kText);
        dxf::RecordId layer = d->append_table_record("LAYER", {{0, "LAYER"}, {2, "Labels"}, {70, "0"}, {62, "1"}, {6, "CONTINUOUS"}});
        auto again = reread(*d);
        dxf::GroupList t = again->groups(*again->last_entity());
        // The groups in memory have to equal those read back, so what groups() tells about a new
        // record is what the file holds.
        EXPECT_EQ(t, d->groups(text));
        // R12 knows neither subclass markers (100) nor owner handles (330), so neither may be
        // filled in here.
        EXPECT_FALSE(has(t, 100));
        EXPECT_FALSE(has(t, 330));
        EXPECT_EQ(has(t, 5), std::string(handling) == "1");
        // Table records are found by name in any case: labels finds Labels.
        dxf::GroupList l = again->groups(*again->find_table_record("LAYER", "labels"));
        EXPECT_EQ(l, d->groups(layer));
        EXPECT_EQ(l, (dxf::GroupList{{0, "LAYER"}, {2, "Labels"}, {70, "0"}, {62, "1"}, {6, "CONTINUOUS"}}));
        std::string out = test::file_bytes(dir / "out.dxf");
        // The file gave the LAYER table a count of 1; with the added layer it has to say 2.
        EXPECT_NE(out.find("LAYER\n 70\n2\n"), std::string::npos) << "table count";
    }
}

TEST_F(Additions, FileWithoutHeaderGetsTablesBeforeItsEntities) {
    std::string text = dxf_text({"0 SECTION", "2 ENTITIES", "0 LINE", "8 0", "10 0", "20 0", "11 1", "21 1",
                                 "0 ENDSEC", "0 EOF"});
    auto d = read_text(text);
    // Without a header the drawing counts as R12, and the entity added below gets an empty handle.
    EXPECT_EQ(d->version(), "AC1009");
    d->append_table_record("APPID", {{0, "APPID"}, {2, "LABEL_QRV"}, {70, "0"}});
    dxf::RecordId id = d->append_entity(kText);
    EXPECT_EQ(d->handle(id), "");
    auto again = reread(*d);
    ASSERT_TRUE(again->find_table_record("APPID", "LABEL_QRV"));
    EXPECT_EQ(again->type(*again->first_entity()), "LINE");
    EXPECT_EQ(again->type(*again->last_entity()), "TEXT");
    std::string out = test::file_bytes(dir / "out.dxf");
    EXPECT_LT(out.find("TABLES"), out.find("ENTITIES"));
    // Everything up to the ENDSEC of ENTITIES has to stand as it was read, with TEXT right behind
    // it. The second part is cut from the output itself, so this proves where TEXT stands, not
    // what it contains.
    EXPECT_EQ(out.substr(out.find("  0\nSECTION\n  2\nENTITIES")), text.substr(0, text.find("  0\nENDSEC")) +
              out.substr(out.find("  0\nTEXT")));
}

TEST_F(Additions, MissingTableIsMadeInTheFilesForm) {
    // Without an APPID table: the one made for the application ACAD, which
    // every drawing has, takes the first new handle.
    auto d = read_text(dxf_text({"0 SECTION", "2 HEADER", "9 $ACADVER", "1 AC1018", "9 $HANDSEED", "5 100",
                                 "0 ENDSEC", "0 SECTION", "2 TABLES", "0 TABLE", "2 LTYPE", "70 1", "0 LTYPE",
                                 "2 Continuous", "70 0", "0 ENDTAB", "0 TABLE", "2 LAYER", "5 2", "330 0",
                                 "100 AcDbSymbolTable", "70 1", "0 LAYER", "2 0", "70 0", "0 ENDTAB", "0 TABLE",
                                 "2 STYLE", "70 1", "0 STYLE", "2 Standard", "70 0", "0 ENDTAB", "0 ENDSEC", "0 EOF"}));
    // Handles are given from the seed 100 on: the new table takes 100, the record for ACAD 101 and
    // LABEL_QRV 102. The table count of 2 covers both records, and LABEL_QRV names the table, 100,
    // as its owner.
    dxf::RecordId app = d->append_table_record("APPID", {{0, "APPID"}, {2, "LABEL_QRV"}, {70, "0"}});
    auto again = reread(*d);
    dxf::GroupList g = again->groups(*again->find_table_record("APPID", "LABEL_QRV"));
    EXPECT_EQ(g, d->groups(app));
    std::string out = test::file_bytes(dir / "out.dxf");
    auto head = out.find("  0\nTABLE\n  2\nAPPID\n");
    ASSERT_NE(head, std::string::npos);
    // The head has a handle, an owner of 0 and the marker, as the LAYER table of this file has and
    // LTYPE and STYLE do not.
    const std::string expected = "  0\nTABLE\n  2\nAPPID\n  5\n100\n330\n0\n100\nAcDbSymbolTable\n 70\n2\n  0\nAPPID\n";
    EXPECT_EQ(out.substr(head, expected.size()), expected);
    EXPECT_EQ(value(g, 330), "100");
    EXPECT_EQ(value(g, 5), "102");
}

TEST_F(Additions, DimstyleCarriesItsHandleIn105) {
    auto d = dxf::Drawing::make_new(dir / "new.dxf");
    // DXF keeps the handle of a DIMSTYLE record in group 105, where other records use 5. handle()
    // and find_by_handle() both have to follow this exception, or the new record could not be
    // found again.
    dxf::RecordId id = d->append_table_record("DIMSTYLE", {{0, "DIMSTYLE"}, {2, "Survey"}, {70, "0"}});
    dxf::GroupList g = d->groups(id);
    EXPECT_TRUE(has(g, 105));
    EXPECT_FALSE(has(g, 5));
    EXPECT_EQ(d->handle(id), value(g, 105));
    EXPECT_EQ(d->find_by_handle(d->handle(id)), id);
}

TEST_F(Additions, VerticesAndSeqendAreOwnedByTheirPolyline) {
    auto d = dxf::Drawing::make_new(dir / "new.dxf");
    // The order of these calls decides the owner: no argument names the polyline, so VERTEX and
    // SEQEND go to the one added before them.
    dxf::RecordId pline = d->append_entity({{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, "0"}});
    dxf::RecordId vertex = d->append_entity({{0, "VERTEX"}, {8, "0"}, {10, "1"}, {20, "1"}});
    dxf::RecordId seqend = d->append_entity({{0, "SEQEND"}, {8, "0"}});
    EXPECT_EQ(value(d->groups(vertex), 330), d->handle(pline));
    EXPECT_EQ(value(d->groups(seqend), 330), d->handle(pline));
    // The polyline must not become its own owner; the rule starts with the records after it.
    EXPECT_NE(value(d->groups(pline), 330), d->handle(pline));
    dxf::GroupList v = d->groups(vertex);
    // Group 70 of the polyline is 0, so it is a 2D one and its vertex gets the 2D marker.
    EXPECT_NE(std::find(v.begin(), v.end(), dxf::Group{100, "AcDb2dVertex"}), v.end());
}

TEST_F(Additions, ChangedRecordKeepsTheTextOfUnchangedGroups) {
    std::string text = test::default_tables_text() +
                       dxf_text({"0 SECTION", "2 ENTITIES", "0 LINE", "5 2A", "8 0", "10 1.500000", "20  2.0",
                                 "70     3", "0 ENDSEC", "0 EOF"});
    auto d = read_text(text);
    dxf::RecordId line = *d->first_entity();
    dxf::GroupList g = d->groups(line);
    EXPECT_EQ(value(g, 20), " 2.0");
    // the caller's own spelling of equal numbers keeps the file's text
    g = {{0, "LINE"}, {5, "2A"}, {8, "Survey"}, {10, "1.5"}, {20, "2"}, {70, "3"}};
    // Compared as numbers, 1.5 equals 1.500000, 2 equals " 2.0" and 3 equals the 3 with blanks
    // before it. Only the layer really differs, so only its line may change in the file.
    d->replace_groups(line, g);
    EXPECT_EQ(value(d->groups(line), 10), "1.500000");
    std::string expected = text;
    // The 6 characters are the code line and the value line of the layer. This takes the first
    // such pair in the text, so the default tables in front must not contain one.
    expected.replace(expected.find("  8\n0\n"), 6, "  8\nSurvey\n");
    EXPECT_TRUE(test::saved_bytes(*d) == expected) << test::saved_bytes(*d);
}

TEST_F(Additions, NewTagsAreSpeltLikeTheFile) {
    // This file has CR LF line endings and codes without leading blanks. The new CIRCLE has to
    // take both and to stand before the ENDSEC.
    std::string text = dxf_text({"0 SECTION", "2 ENTITIES", "0 LINE", "8 0", "0 ENDSEC", "0 EOF"}, "\r\n", false);
    auto d = read_text(text);
    d->append_entity({{0, "CIRCLE"}, {8, "0"}, {40, "2"}});
    std::string out = test::saved_bytes(*d);
    EXPECT_NE(out.find("0\r\nCIRCLE\r\n8\r\n0\r\n40\r\n2\r\n0\r\nENDSEC\r\n"), std::string::npos) << out;
}

TEST_F(Additions, BinaryDrawingTakesAdditionsAndStaysBinary) {
    auto samples = test::sample_drawings();
    auto binary = std::find_if(samples.begin(), samples.end(),
                               [](const auto& p) { return p.filename() == "ixmilia_diamond-bin.dxf"; });
    // The sample is looked up by its file name; without it the test is skipped, not failed.
    if (binary == samples.end()) GTEST_SKIP() << "no binary sample drawing";
    auto d = dxf::Drawing::read(*binary);
    std::vector<dxf::GroupList> before;
    // The groups of the entities are kept from before the change, to be compared one by one with
    // the saved file.
    for (auto id = d->first_entity(); id; id = d->next_entity(*id)) before.push_back(d->groups(*id));
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(value(before[0], 10), "45");
    dxf::GroupList text = kText;
    // A binary file stores 50 as a real number and 73 as a whole one, so this covers both
    // conversions; each has to come back as the text given here.
    text.push_back({50, "33.25"});
    text.push_back({73, "2"});
    // A new record of a binary file is kept as its binary bytes: read back
    // before the save, it gives the groups it was made of.
    const dxf::RecordId made = d->append_entity(text);
    EXPECT_EQ(d->groups(made), text);
    d->append_table_record("LAYER", {{0, "LAYER"}, {2, "Labels"}, {70, "0"}, {62, "7"}, {1001, "APP"}, {1000, "x"}});
    auto again = reread(*d);
    std::string out = test::file_bytes(dir / "out.dxf");
    // rfind from position 0 looks at the start only: the signature there shows that the save did
    // not turn the file into text.
    EXPECT_EQ(out.rfind("AutoCAD Binary DXF", 0), 0u);
    std::vector<dxf::GroupList> after;
    for (auto id = again->first_entity(); id; id = again->next_entity(*id)) after.push_back(again->groups(*id));
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    EXPECT_EQ(after.back(), text);
    // Extended data, the groups from 1000 on, has to stay at the end of the record, behind
    // whatever adding the record fills in.
    EXPECT_EQ(again->groups(*again->find_table_record("LAYER", "Labels")).back(), (dxf::Group{1000, "x"}));
}

TEST_F(Additions, ValuesThatWouldBreakTheFileAreRefused) {
    auto d = dxf::Drawing::make_new(dir / "new.dxf");
    // The seed is noted first because a refused record must not use up a handle.
    auto seed = d->header_var("$HANDSEED");
    // In turn: letters for a real number, a fraction for a whole one, a line feed and a carriage
    // return inside a text, a negative code, and a record that does not begin with its type. A
    // line break would be the worst in a text file, since the rest of the value would be read as
    // the next code.
    const dxf::GroupList refused[] = {
        {{0, "TEXT"}, {8, "0"}, {40, "abc"}},
        {{0, "TEXT"}, {8, "0"}, {62, "1.5"}},
        {{0, "TEXT"}, {8, "0"}, {1, "two\nlines"}},
        {{0, "TEXT"}, {8, "0"}, {1, "cr\r"}},
        {{0, "TEXT"}, {-1, "x"}},
        {{8, "0"}},
    };
    for (const dxf::GroupList& groups : refused) EXPECT_THROW(d->append_entity(groups), std::invalid_argument);
    EXPECT_FALSE(d->last_entity());
    EXPECT_EQ(d->header_var("$HANDSEED"), seed);
    auto layer = *d->find_table_record("LAYER", "0");
    dxf::GroupList g = d->groups(layer);
    g.push_back({1001, "ACAD"});
    g.push_back({1040, "1,5"});
    // 1040 takes a real number and 1,5 is none because of its comma. The whole replacement is
    // refused, so the record must still equal g without the two groups pushed above.
    EXPECT_THROW(d->replace_groups(layer, g), std::invalid_argument);
    EXPECT_THROW(d->set_header_var("$LUPREC", {{70, "four"}}), std::invalid_argument);
    EXPECT_EQ(d->groups(layer), dxf::GroupList(g.begin(), g.end() - 2));
}

TEST_F(Additions, ChangeNearTheStartOfALargeFileKeepsEverythingAfterIt) {
    // A changed header variable is written in pieces, then the rest of the
    // file as one large run of unchanged bytes.
    std::string text = dxf_text({"0 SECTION", "2 HEADER", "9 $CLAYER", "8 0", "0 ENDSEC"}) + test::default_tables_text() +
                       dxf_text({"0 SECTION", "2 ENTITIES"});
    // Each LINE has its own x, so a piece that is lost, repeated or out of place shows in the
    // comparison.
    for (int i = 0; i < 3000; ++i) text += dxf_text({"0 LINE", "8 0", "10 " + std::to_string(i) + ".0", "20 1.0"});
    text += dxf_text({"0 ENDSEC", "0 EOF"});
    auto d = read_text(text);
    d->set_header_var("$CLAYER", {{8, "Labels"}});
    std::string expected = text;
    // The header comes first, so the first pair found is the value of $CLAYER; the same pair in
    // the entities has to stay.
    expected.replace(expected.find("  8\n0\n"), 6, "  8\nLabels\n");
    EXPECT_TRUE(test::saved_bytes(*d) == expected);
}

TEST_F(Additions, FailedSaveLeavesNothingBehind) {
    auto d = dxf::Drawing::make_new(dir / "new.dxf");
    EXPECT_THROW(d->save(dir / "no such folder" / "x.dxf"), std::runtime_error);
    // a folder in the way: the rename fails
    std::filesystem::create_directory(dir / "taken.dxf");
    // The file inside shows afterwards whether the failed save touched the folder.
    test::write_file(dir / "taken.dxf" / "inside", "keep");
    EXPECT_THROW(d->save(dir / "taken.dxf"), std::runtime_error);
    EXPECT_EQ(test::file_bytes(dir / "taken.dxf" / "inside"), "keep");
    // Whatever the failed saves wrote on their way has to be gone again. new.dxf is not listed
    // either, since make_new writes no file before a save.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"taken.dxf"});
}

TEST_F(Additions, SavingOverTheInputReplacesIt) {
    auto d = read_text(dxf_text({"0 SECTION", "2 ENTITIES", "0 ENDSEC", "0 EOF"}));
    d->append_entity(kText);
    // The target is the path the drawing was read from, and d is still alive while the file is
    // replaced and read again. ENTITIES was empty, so the added TEXT has to be the first entity.
    d->save(dir / "in.dxf");
    auto again = dxf::Drawing::read(dir / "in.dxf");
    EXPECT_EQ(again->type(*again->first_entity()), "TEXT");
}

}  // namespace
}  // namespace qrv
