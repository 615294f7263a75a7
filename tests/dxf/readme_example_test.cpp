// The example of dxf/README.md, run on a sample drawing: what a newcomer
// copies must work as written.
#include <gtest/gtest.h>

#include "dxf/drawing.h"
#include "dxf_test_files.h"

namespace qrv {
namespace {

TEST(ReadmeExample, OpensAddsATextAndSaves) {
    test::TempDir dir;
    std::filesystem::copy_file(QRV_SOURCE_DIR "/examples/plan.dxf", dir / "plan.dxf");

    std::unique_ptr<dxf::Drawing> drawing = dxf::Drawing::read(dir / "plan.dxf");
    drawing->append_entity({{0, "TEXT"}, {8, "0"},
                            {10, "100.0"}, {20, "200.0"}, {30, "0.0"},
                            {40, "2.5"}, {1, "Lot 12"}});
    drawing->save(dir / "plan-noted.dxf");

    std::unique_ptr<dxf::Drawing> again = dxf::Drawing::read(dir / "plan-noted.dxf");
    const dxf::GroupList text = again->groups(*again->last_entity());
    EXPECT_EQ(text.front(), (dxf::Group{0, "TEXT"}));
    EXPECT_NE(std::find(text.begin(), text.end(), dxf::Group{1, "Lot 12"}), text.end());
    EXPECT_FALSE(again->handle(*again->last_entity()).empty());
}

}  // namespace
}  // namespace qrv
