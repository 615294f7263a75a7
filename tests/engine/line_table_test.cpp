/*
 * Checks the table that takes the labels of short segments. One call puts a running number on the
 * segment, writes a row with that number, the bearing and the distance at the table point, then
 * moves the point down and raises the number. Both live in the global active_params, so
 * consecutive calls continue the same table and the fixture must set them afresh for each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/label_params.h"
#include "engine/line_table.h"
#include "tests/output/text_fixture.h"

namespace qrv::test {
namespace {

class LineTable : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        use_bearing_angles();
        LabelParams p = default_params();
        p.table_pt[0] = 100;
        p.table_pt[1] = 200;
        set_engine_params(p);
    }

    // The bearing and distance texts are passed in ready made and need not agree with the points,
    // of which b supplies the coordinates when those are switched on.
    void add_line(double bx = 5000.1234, double by = 3000.5678) {
        const ads_point a = {0, 0, 0};
        const ads_point b = {bx, by, 0};
        const ads_point label_pt = {1, 2, 0};
        EXPECT_EQ(add_table_line(a, b, label_pt, 45, "table", "45%%d00'00\"", 7.5, "7.500"), RTNORM);
    }
};

TEST_F(LineTable, NumberOnTheSegmentAndARowAtTheTablePoint) {
    add_line();
    const auto all = texts_on("table");
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].text, "1");
    EXPECT_EQ(all[0].justification, 4);
    EXPECT_EQ(all[0].align_x, 1.0);
    EXPECT_EQ(all[0].align_y, 2.0);
    EXPECT_NEAR(all[0].rotation, 45.0, 1e-8);

    struct Column {
        const char* text;
        double right_end;
    };
    // Columns are placed by their right ends, in steps of the text height 1.3: 15 * 1.3 = 19.5,
    // then 14 * 1.3 = 18.2.
    const Column columns[] = {{"1", 100}, {"45%%d00'00\"", 119.5}, {"7.500", 137.7}};
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        const TextEntity& t = all[i + 1];
        EXPECT_EQ(t.text, columns[i].text);
        EXPECT_EQ(t.justification, 2) << t.text;
        EXPECT_NEAR(t.align_x, columns[i].right_end, 1e-9) << t.text;
        EXPECT_EQ(t.align_y, 200.0) << t.text;
        EXPECT_EQ(t.height, 1.3);
        EXPECT_NEAR(t.rotation, 0.0, 1e-9) << t.text;  // reads eastwards
    }
    EXPECT_EQ(active_params.table_pt[0], 100.0);
    // The next row lies two text heights lower: 200 - 2 * 1.3 = 197.4. The x of the table point
    // stays, so rows line up.
    EXPECT_NEAR(active_params.table_pt[1], 197.4, 1e-12);
    EXPECT_EQ(active_params.linenum, 2);
}

TEST_F(LineTable, CoordinatesOfTheEndPoint) {
    active_params.kord = 1;
    add_line();
    const auto all = texts_on("table");
    ASSERT_EQ(all.size(), 6u);
    // The y coordinate comes before the x coordinate. Both columns are 25 * 1.3 = 32.5 wide,
    // counted from 137.7.
    EXPECT_EQ(all[4].text, "3000.568");
    EXPECT_NEAR(all[4].align_x, 170.2, 1e-9);
    EXPECT_EQ(all[5].text, "5000.123");
    EXPECT_NEAR(all[5].align_x, 202.7, 1e-9);
}

TEST_F(LineTable, ColumnsFollowTheStyleWidth) {
    // The style width shrinks the column steps only: 19.5 * 0.8 = 15.6 and 18.2 * 0.8 = 14.56.
    // Text height and row step stay.
    set_standard_style(0.0, 0.8);
    add_line();
    const auto all = texts_on("table");
    ASSERT_EQ(all.size(), 4u);
    EXPECT_NEAR(all[2].align_x, 115.6, 1e-9);
    EXPECT_NEAR(all[3].align_x, 130.16, 1e-9);
    EXPECT_EQ(all[2].height, 1.3);
    EXPECT_NEAR(active_params.table_pt[1], 197.4, 1e-12);
}

TEST_F(LineTable, ConsecutiveRowsAndTheWrapOfNumbers) {
    // 32760 is the last number written. The counter may still stand at 32761 afterwards; the next
    // call turns it into 1 before writing and leaves 2.
    active_params.linenum = 32760;
    add_line();
    EXPECT_EQ(active_params.linenum, 32761);
    add_line();
    EXPECT_EQ(active_params.linenum, 2);
    const auto all = texts_on("table");
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[1].text, "32760");
    // A row without coordinates makes four texts, the number on the segment first, so index 5 is
    // the number column of the second row.
    EXPECT_EQ(all[5].text, "1");
    EXPECT_NEAR(all[1].align_y - all[5].align_y, 2.6, 1e-9);
}

TEST_F(LineTable, NumberZeroFromTheSettings) {
    // Zero is written as it stands: the restart at 1 applies only beyond the upper end.
    active_params.linenum = 0;
    add_line();
    EXPECT_EQ(texts_on("table").at(0).text, "0");
    EXPECT_EQ(active_params.linenum, 1);
}

}  // namespace
}  // namespace qrv::test
