// Real drawings written by other programs come back byte for byte.
#include <gtest/gtest.h>

#include "dxf_test_files.h"
#include "host/drawing.h"

namespace qrv {
namespace {

TEST(SampleDrawings, SaveUnchangedGivesTheSameBytes) {
    auto samples = test::sample_drawings();
    if (samples.empty()) GTEST_SKIP() << "no sample drawings beside the project";
    for (const auto& path : samples) {
        SCOPED_TRACE(path.filename().string());
        std::unique_ptr<Drawing> d;
        ASSERT_NO_THROW(d = Drawing::read(path));
        std::string original = test::file_bytes(path);
        std::string saved = test::saved_bytes(*d);
        EXPECT_EQ(saved.size(), original.size());
        EXPECT_TRUE(saved == original);
    }
}

}  // namespace
}  // namespace qrv
