// scratch_path.h - a path in the temporary folder that belongs to the
// running test alone, also when the plain and the sanitizer builds of the
// suite run side by side.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace qrv::test {

inline std::filesystem::path scratch_path(const std::string& what) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() / ("qrv_" + what + "_" + std::to_string(::getpid()) + "_" +
                                                     test->test_suite_name() + "_" + test->name());
}

}  // namespace qrv::test
