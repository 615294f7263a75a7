// A new drawing and the record API on it: what other parts of the host build on.
#include <gtest/gtest.h>

#include <set>

#include "dxf/drawing.h"
#include "dxf_test_files.h"

namespace qrv {
namespace {

using test::saved_bytes;

std::string value(const dxf::GroupList& groups, int code) {
    for (const dxf::Group& g : groups)
        if (g.code == code) return g.value;
    return "<none>";
}

int count(const dxf::GroupList& groups, int code, std::string_view text) {
    int n = 0;
    // The comparison is a bool and adds 1 for each group where both code and text match.
    for (const dxf::Group& g : groups) n += g.code == code && g.value == text;
    return n;
}

// GoogleTest builds a new fixture object for each test, so each starts with an untouched drawing.
class NewDrawing : public ::testing::Test {
protected:
    std::unique_ptr<dxf::Drawing> d = dxf::Drawing::make_new("Drawing1.dwg");
};

TEST_F(NewDrawing, HasTheUsualHeaderAndTables) {
    EXPECT_EQ(d->version(), "AC1015");
    EXPECT_EQ(d->path(), "Drawing1.dwg");
    // The name $textstyle is in small letters on purpose: header variables are to be found in any
    // case.
    const std::pair<const char*, dxf::Group> vars[] = {
        {"$CLAYER", {8, "0"}},     {"$textstyle", {7, "Standard"}}, {"$LUPREC", {70, "4"}},
        {"$ANGBASE", {50, "0.0"}}, {"$ANGDIR", {70, "0"}},         {"$AUNITS", {70, "0"}},
        {"$LUNITS", {70, "2"}},
    };
    for (const auto& [name, group] : vars) {
        auto groups = d->header_var(name);
        ASSERT_TRUE(groups) << name;
        // Compares the whole list, so an extra group beside the expected one fails too.
        EXPECT_EQ(*groups, dxf::GroupList{group}) << name;
    }
    EXPECT_FALSE(d->header_var("$NOSUCHVAR"));

    // Table names and record names are both asked for in another case than the file may hold; the
    // lookups must ignore it.
    auto layer = d->find_table_record("layer", "0");
    ASSERT_TRUE(layer);
    EXPECT_EQ(d->type(*layer), "LAYER");
    auto style = d->find_table_record("STYLE", "standard");
    ASSERT_TRUE(style);
    EXPECT_EQ(value(d->groups(*style), 40), "0.0");
    EXPECT_EQ(value(d->groups(*style), 41), "1.0");
    EXPECT_TRUE(d->find_table_record("APPID", "ACAD"));
    EXPECT_EQ(d->table_records("LTYPE").size(), 3u);
    EXPECT_TRUE(d->find_table_record("BLOCK_RECORD", "*MODEL_SPACE"));
    EXPECT_FALSE(d->first_entity());
    EXPECT_FALSE(d->last_entity());
}

TEST_F(NewDrawing, AppendedTextGetsHandleOwnerAndBothTextMarkers) {
    // Read before the append, because the new entity takes this value as its handle and the seed
    // then moves on.
    auto seed = value(*d->header_var("$HANDSEED"), 5);
    dxf::RecordId id = d->append_entity({{0, "TEXT"}, {8, "0"}, {10, "1.0"}, {20, "2.0"}, {30, "0.0"}, {40, "2.5"},
                                    {1, "N 12%%d"}, {72, "1"}, {11, "1.0"}, {21, "2.0"}, {31, "0.0"}, {73, "2"}});
    // The caller gave neither handle, owner nor class markers. They must be put in right after the
    // 0 group, in the order 5, 330, 100, ahead of the caller's own groups.
    dxf::GroupList g = d->groups(id);
    EXPECT_EQ(g[0], (dxf::Group{0, "TEXT"}));
    EXPECT_EQ(g[1], (dxf::Group{5, seed}));
    EXPECT_EQ(d->handle(id), seed);
    auto model = d->find_table_record("BLOCK_RECORD", "*Model_Space");
    EXPECT_EQ(g[2], (dxf::Group{330, d->handle(*model)}));
    EXPECT_EQ(g[3], (dxf::Group{100, "AcDbEntity"}));
    // One marker opens the text's data and the other stands before its vertical alignment; the
    // loop below checks the place of the second.
    EXPECT_EQ(count(g, 100, "AcDbText"), 2);
    // the second AcDbText stands right before 73
    for (std::size_t i = 0; i < g.size(); ++i) {
        if (g[i].code == 73) {
            EXPECT_EQ(g[i - 1], (dxf::Group{100, "AcDbText"}));
        }
    }
    // A seed left as it was would give the next entity the same handle.
    EXPECT_NE(value(*d->header_var("$HANDSEED"), 5), seed);
    EXPECT_EQ(d->find_by_handle(seed), id);
    EXPECT_EQ(d->first_entity(), id);
    EXPECT_EQ(d->last_entity(), id);
    EXPECT_FALSE(d->next_entity(id));
}

TEST_F(NewDrawing, EntitiesKeepTheirOrder) {
    std::vector<dxf::RecordId> ids;
    // Group 11 differs from line to line, but the test compares record ids, so only the order of
    // the appends counts.
    for (int i = 0; i < 5; ++i)
        ids.push_back(d->append_entity({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, std::to_string(i)}, {21, "1"}}));
    std::vector<dxf::RecordId> walked;
    for (auto id = d->first_entity(); id; id = d->next_entity(*id)) walked.push_back(*id);
    EXPECT_EQ(walked, ids);
    std::set<std::string> handles;
    for (dxf::RecordId id : ids) handles.insert(d->handle(id));
    // A set drops duplicates, so equal sizes mean that no handle was given twice.
    EXPECT_EQ(handles.size(), ids.size());
}

TEST_F(NewDrawing, AppendedTableRecordIsCountedAndFound) {
    // Reads the count from the saved text, since it is the file that must be right. The first
    // LAYER line is the table's name, and the next 70 group holds the count. The text searched for
    // is five characters long, so its value starts at count_at + 5; stoi stops at the line end, so
    // a longer piece does no harm.
    auto table_head_count = [&] {
        // the count stands in the TABLE record that precedes the layers
        std::string out = saved_bytes(*d);
        auto at = out.find("\nLAYER\n");
        auto count_at = out.find("\n 70\n", at);
        return std::stoi(out.substr(count_at + 5, 8));
    };
    int before = table_head_count();
    dxf::RecordId id = d->append_table_record("LAYER", {{0, "LAYER"}, {2, "Velmora_temp"}, {70, "0"}, {62, "7"},
                                                   {6, "Continuous"}, {1001, "LABEL_QRV"}, {1000, "x"}});
    // Saving a second time must show the raised count, so the first save may not fix it.
    EXPECT_EQ(table_head_count(), before + 1);
    EXPECT_EQ(d->find_table_record("layer", "VELMORA_TEMP"), id);
    dxf::GroupList g = d->groups(id);
    // The markers were not among the groups passed in, so the append must supply each of them
    // exactly once.
    EXPECT_EQ(count(g, 100, "AcDbSymbolTableRecord"), 1);
    EXPECT_EQ(count(g, 100, "AcDbLayerTableRecord"), 1);
    // Xdata must stay at the end: the supplied markers go before the 1001 group, not after the
    // last one.
    EXPECT_EQ(g.back(), (dxf::Group{1000, "x"}));
    EXPECT_EQ(d->table_records("LAYER").back(), id);
}

TEST_F(NewDrawing, ReplacedGroupsAreKeptAndTheTypeMustStay) {
    auto layer = *d->find_table_record("LAYER", "0");
    dxf::GroupList g = d->groups(layer);
    g.push_back({1001, "ACAD"});
    g.push_back({1000, "note"});
    d->replace_groups(layer, g);
    // The groups come back exactly as given; unlike an append, replacing adds nothing to this full
    // list.
    EXPECT_EQ(d->groups(layer), g);
    // Group 0 is the record's type, and a LAYER turned into a STYLE would stand in the wrong
    // table, so the call must throw.
    g[0].value = "STYLE";
    EXPECT_THROW(d->replace_groups(layer, g), std::invalid_argument);
}

TEST_F(NewDrawing, HeaderVariablesCanBeSetAndAdded) {
    // Setting by a name in small letters must change the existing $CLAYER, which is then read back
    // in capitals.
    d->set_header_var("$clayer", {{8, "Labels"}});
    EXPECT_EQ(*d->header_var("$CLAYER"), (dxf::GroupList{{8, "Labels"}}));
    d->set_header_var("$USERI1", {{70, "3"}});
    EXPECT_EQ(*d->header_var("$USERI1"), (dxf::GroupList{{70, "3"}}));
}

// Variables found are remembered by name: asked for in two drawings by
// turns, in any case, before and after they are added or changed, each
// drawing must answer with its own.
TEST_F(NewDrawing, HeaderVariablesAnswerForTheirOwnDrawing) {
    auto other = dxf::Drawing::make_new("Drawing2.dwg");
    d->set_header_var("$CLAYER", {{8, "Mine"}});
    other->set_header_var("$CLAYER", {{8, "Other"}});
    // Later rounds ask again after the other drawing has answered, so an answer remembered by name
    // alone would show up as the wrong drawing's value.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(d->header_first("$CLAYER")->value, "Mine");
        EXPECT_EQ(other->header_first("$clayer")->value, "Other");
        EXPECT_EQ(d->header_first("$Clayer")->value, "Mine");
    }
    // Asked for before it exists, so that a remembered miss would be caught when the variable is
    // added next.
    EXPECT_FALSE(d->header_first("$USERR1"));
    d->set_header_var("$userr1", {{40, "2.5"}});
    EXPECT_EQ(d->header_first("$USERR1")->value, "2.5");
    EXPECT_FALSE(other->header_first("$USERR1"));
    // Changing a variable already looked up must not leave the old value in the answer, nor reach
    // the other drawing.
    d->set_header_var("$CLAYER", {{8, "Changed"}});
    EXPECT_EQ(d->header_first("$CLAYER")->value, "Changed");
    EXPECT_EQ(other->header_first("$CLAYER")->value, "Other");
}

}  // namespace
}  // namespace qrv
