// qrv_process.h - running the real qrv program as a user would, with a time
// limit, so that a run that waits for ever fails its test instead of hanging it.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace qrv::e2e {

struct ProcessResult {
    int exit_code = -1;      // -1 when it did not end by itself
    bool timed_out = false;  // killed after the time limit
    std::string out;         // standard output
    std::string err;         // standard error
};

// Runs qrv with the arguments in `dir`, standard input from /dev/null.
ProcessResult run_qrv(const std::vector<std::string>& args, const std::filesystem::path& dir,
                      std::chrono::seconds limit = std::chrono::seconds(30));

// Runs any program the same way (the first argument is its path).
ProcessResult run_program(const std::vector<std::string>& argv, const std::filesystem::path& dir,
                          std::chrono::seconds limit = std::chrono::seconds(30));

std::string read_file(const std::filesystem::path& file);
void write_file(const std::filesystem::path& file, const std::string& text);

}  // namespace qrv::e2e
