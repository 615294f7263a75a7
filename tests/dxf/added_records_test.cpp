// Records made in a drawing read from a text file are kept as the bytes
// they will be written as: they must read, change and save like any other.
#include <gtest/gtest.h>

#include "dxf_test_files.h"
#include "dxf/drawing.h"

namespace qrv {
namespace {

const std::string kHead = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n20\n  0\nENDSEC\n";
const std::string kEntities = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  5\n1F\n  8\n0\n  0\nENDSEC\n  0\nEOF\n";

std::string value(const dxf::GroupList& groups, int code) {
    for (const dxf::Group& g : groups)
        if (g.code == code) return g.value;
    return "<none>";
}

class AddedRecords : public ::testing::Test {
protected:
    std::unique_ptr<dxf::Drawing> read_text(const std::string& text) {
        test::write_file(dir / "in.dxf", text);
        return dxf::Drawing::read(dir / "in.dxf");
    }
    std::unique_ptr<dxf::Drawing> reread(dxf::Drawing& d) {
        d.save(dir / "out.dxf");
        return dxf::Drawing::read(dir / "out.dxf");
    }
    test::TempDir dir;
};

TEST_F(AddedRecords, ReadBackFoundByHandleAndChangedLikeOthers) {
    auto d = read_text(kHead + test::default_tables_text() + kEntities);
    const dxf::GroupList text = {{0, "TEXT"}, {8, "0"}, {10, "1.5"}, {20, "2"}, {30, "0"}, {40, "2.5"}, {1, "first"}};
    dxf::RecordId made = d->append_entity(text);
    dxf::RecordId second = d->append_entity(text);
    EXPECT_EQ(value(d->groups(made), 1), "first");
    EXPECT_EQ(value(d->groups(made), 10), "1.5");
    EXPECT_EQ(d->handle(made), "20");
    EXPECT_EQ(d->find_by_handle("21"), second);
    EXPECT_EQ(value(*d->header_var("$HANDSEED"), 5), "22");

    dxf::GroupList changed = d->groups(made);
    for (dxf::Group& g : changed)
        if (g.code == 1) g.value = "changed";
    d->replace_groups(made, changed);
    EXPECT_EQ(value(d->groups(made), 1), "changed");
    EXPECT_EQ(value(d->groups(second), 1), "first");

    auto again = reread(*d);
    std::vector<std::string> texts;
    for (auto id = again->first_entity(); id; id = again->next_entity(*id))
        if (again->type(*id) == "TEXT") texts.push_back(value(again->groups(*id), 1) + "@" + again->handle(*id));
    EXPECT_EQ(texts, (std::vector<std::string>{"changed@20", "first@21"}));
    EXPECT_EQ(value(*again->header_var("$HANDSEED"), 5), "22");
    // What was read and what was made alike save as they are.
    EXPECT_EQ(test::saved_bytes(*again), test::file_bytes(dir / "out.dxf"));
}

// The first handles asked for are found by walking the records, the rest
// through an index made then: either way a handle finds its record, also
// after the record's handle changed or the record went.
TEST_F(AddedRecords, HandlesFindTheirRecordsBeforeAndAfterTheIndexIsMade) {
    auto d = read_text(kHead + test::default_tables_text() + kEntities);
    const dxf::GroupList text = {{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {40, "1"}, {1, "t"}};
    std::vector<dxf::RecordId> made;
    for (int i = 0; i < 12; ++i) made.push_back(d->append_entity(text));
    auto check_all = [&](const char* when) {
        for (const dxf::RecordId id : made) {
            if (!d->is_live(id)) continue;
            EXPECT_EQ(d->find_by_handle(d->handle(id)), id) << when << " " << d->handle(id);
        }
        EXPECT_FALSE(d->find_by_handle("FFFFFFFFFFFFFFFF")) << when;
        EXPECT_FALSE(d->find_by_handle("ABCDEF")) << when;
    };
    // A change and an erasure while handles are still found by walking...
    EXPECT_EQ(d->find_by_handle(d->handle(made[0])), made[0]);
    const std::string old_handle = d->handle(made[0]);
    dxf::GroupList renamed = d->groups(made[0]);
    for (dxf::Group& g : renamed)
        if (g.code == 5) g.value = "7777";
    d->replace_groups(made[0], renamed);
    EXPECT_FALSE(d->find_by_handle(old_handle));
    EXPECT_EQ(d->find_by_handle("7777"), made[0]);
    const std::string erased = d->handle(made[1]);
    EXPECT_EQ(d->find_by_handle(erased), made[1]);
    d->erase_entity(made[1]);
    EXPECT_FALSE(d->find_by_handle(erased));
    check_all("walking");
    // ... and once the index is made (by then more were asked for).
    check_all("indexed");
    EXPECT_FALSE(d->find_by_handle(erased));
    EXPECT_FALSE(d->find_by_handle(old_handle));
}

// Handles never wrap round to 0, which would give again those the drawing
// holds: after the largest, FFFFFFFFFFFFFFFE, nothing more is taken.
TEST_F(AddedRecords, TheLastHandleIsGivenOnceThenNoRecordIsAdded) {
    std::string entities = kEntities;
    entities.replace(entities.find("1F"), 2, "FFFFFFFFFFFFFFFD");
    auto d = read_text(kHead + test::default_tables_text() + entities);
    const dxf::GroupList text = {{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {40, "1"}, {1, "t"}};
    EXPECT_EQ(d->handle(d->append_entity(text)), "FFFFFFFFFFFFFFFE");
    EXPECT_EQ(value(*d->header_var("$HANDSEED"), 5), "FFFFFFFFFFFFFFFF");
    EXPECT_THROW(d->append_entity(text), dxf::OutOfHandles);
    EXPECT_THROW(d->append_table_record("LAYER", {{0, "LAYER"}, {2, "NEW"}, {70, "0"}}), dxf::OutOfHandles);
    std::vector<std::string> handles;
    for (auto id = d->first_entity(); id; id = d->next_entity(*id)) handles.push_back(d->handle(*id));
    EXPECT_EQ(handles, (std::vector<std::string>{"FFFFFFFFFFFFFFFD", "FFFFFFFFFFFFFFFE"}));
}

// With no handle left for the records every drawing has, the drawing still
// opens without them and saves unchanged.
TEST_F(AddedRecords, DrawingWithoutHandlesForItsDefaultsStillOpens) {
    std::string entities = kEntities;
    entities.replace(entities.find("1F"), 2, "FFFFFFFFFFFFFFFE");
    auto d = read_text(kHead + entities);
    EXPECT_EQ(test::saved_bytes(*d), kHead + entities);
    EXPECT_THROW(d->append_entity({{0, "CIRCLE"}, {8, "0"}, {40, "1"}}), dxf::OutOfHandles);
}

// A file that stops without its last line ending (and without EOF): what
// is added after it starts on a line of its own.
TEST_F(AddedRecords, FollowALastLineWithoutItsEnding) {
    std::string text = kHead;
    text.pop_back();
    auto d = read_text(text);
    d->append_entity({{0, "CIRCLE"}, {8, "0"}, {10, "1"}, {20, "2"}, {30, "0"}, {40, "3"}});
    auto again = reread(*d);
    auto circle = again->first_entity();
    ASSERT_TRUE(circle);
    EXPECT_EQ(again->type(*circle), "CIRCLE");
    EXPECT_EQ(value(again->groups(*circle), 40), "3");
    const std::string out = test::file_bytes(dir / "out.dxf");
    EXPECT_NE(out.find("  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n"), std::string::npos) << out;
}

}  // namespace
}  // namespace qrv
