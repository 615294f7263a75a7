// Erased entities: gone from the walks, the handle index and the saved file,
// wherever they stood, and the rest of the file as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "dxf_test_files.h"
#include "dxf/drawing.h"

namespace qrv {
namespace {

// With the tables every drawing has, so that a change adds nothing else.
const std::string kHead = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n30\n  0\nENDSEC\n" +
                          test::default_tables_text();
// The handles 1A to 1C lie below the $HANDSEED of 30 in kHead, so an added entity can take its
// handle from the seed without meeting them.
const std::string kLine1 = "  0\nLINE\n  5\n1A\n  8\n0\n";
const std::string kLine2 = "  0\nLINE\n  5\n1B\n  8\n0\n";
const std::string kLine3 = "  0\nLINE\n  5\n1C\n  8\n0\n";

std::string entities(const std::string& body) {
    return "  0\nSECTION\n  2\nENTITIES\n" + body + "  0\nENDSEC\n  0\nEOF\n";
}

// Each round reads the file afresh and erases one line, so every position is tried alone; the last
// part empties a drawing completely.
TEST(ErasedEntities, FirstMiddleLastAndAddedOnesGoWithoutATrace) {
    test::TempDir dir;
    test::write_file(dir / "in.dxf", kHead + entities(kLine1 + kLine2 + kLine3));
    for (const std::string erased : {"1A", "1B", "1C"}) {
        auto drawing = dxf::Drawing::read(dir / "in.dxf");
        drawing->erase_entity(*drawing->find_by_handle(erased));
        EXPECT_FALSE(drawing->find_by_handle(erased)) << erased;
        std::vector<std::string> walked;
        for (auto id = drawing->first_entity(); id; id = drawing->next_entity(*id)) walked.push_back(drawing->handle(*id));
        EXPECT_EQ(walked.size(), 2u) << erased;
        EXPECT_EQ(std::count(walked.begin(), walked.end(), erased), 0) << erased;
        EXPECT_NE(drawing->handle(*drawing->last_entity()), erased);
        drawing->save(dir / "out.dxf");
        // The expected file is built from the same pieces without the erased one: for 1B the body
        // is kLine1 + kLine3. Comparing all the bytes also shows that header and tables stayed as
        // they were.
        std::string body = kLine1 + kLine2 + kLine3;
        const std::string& line = erased == "1A" ? kLine1 : erased == "1B" ? kLine2 : kLine3;
        body.erase(body.find(line), line.size());
        EXPECT_EQ(test::file_bytes(dir / "out.dxf"), kHead + entities(body)) << erased;
    }
    auto drawing = dxf::Drawing::read(dir / "in.dxf");
    // Appended before the others go, so first_entity must pass three erased records to reach it.
    // Erasing it as well must leave both ends of the walk empty.
    const dxf::RecordId added = drawing->append_entity({{0, "LINE"}, {8, "0"}});
    for (const std::string handle : {"1A", "1B", "1C"}) drawing->erase_entity(*drawing->find_by_handle(handle));
    EXPECT_EQ(drawing->first_entity(), added);
    drawing->erase_entity(added);
    EXPECT_FALSE(drawing->first_entity());
    EXPECT_FALSE(drawing->last_entity());
}

}  // namespace
}  // namespace qrv
