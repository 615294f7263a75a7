// options.h - qrv's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qrv::app {

enum class Mode { Help, Run, Label, Shell, Render, Audit, Closure };

struct Options {
    Mode mode = Mode::Help;
    std::filesystem::path drawing;  // empty with --new
    bool new_drawing = false;
    std::string script;             // run: a file, or "-" for standard input
    std::filesystem::path output;   // -o
    std::filesystem::path svg;      // --svg
    std::string label_type = "Auto";
    std::vector<std::string> tiles;    // --tile KEY=VALUE
    std::vector<std::string> selects;  // --select LINE
    std::filesystem::path install;
    std::filesystem::path registry;
    std::vector<std::string> sets;     // --set VAR=VALUE
    bool quiet = false;
    std::filesystem::path transcript;
    std::filesystem::path plugin;
    std::filesystem::path json;  // audit --json
    bool strict = false;         // audit: warnings fail too
    bool fix = false;            // audit --fix
    double precision = 10000.0;  // closure: 1 : N required
    double tolerance = 0.0;      // closure: or a misclosure within this
};

// A command line that qrv does not take; the message is one line.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Options parse_options(const std::vector<std::string>& args);  // throws UsageError

const char* usage_text();

}  // namespace qrv::app
