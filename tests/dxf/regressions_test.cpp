// Inputs that once broke the reader (found by the fuzz target) still hold
// to everything the reader promises.
#include <gtest/gtest.h>

#include "dxf_reader_oracle.h"
#include "dxf_test_files.h"

namespace qrv {
namespace {

TEST(ReaderRegressions, InputsThatOnceFailed) {
    std::filesystem::path dir = std::filesystem::path(QRV_SOURCE_DIR) / "tests" / "dxf" / "regressions";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename() == "README") continue;
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(test::check_reader(test::file_bytes(entry.path())), "");
    }
}

}  // namespace
}  // namespace qrv
