// fuzz_host.h - what the fuzz targets that drive the host share: a live
// session holding a small plan, with the module linked in, and input bytes
// cut into answer lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/session.h"

namespace qrv::fuzz {

// A fresh session per input: one new drawing (a few lines, a polyline, a
// circle and a text) in a temporary folder made once per process, which is
// also the installation folder the registry names (with the project's
// dialog files), and the module attached with its record zero-filled.
class FuzzHost {
public:
    FuzzHost();
    ~FuzzHost();
    FuzzHost(const FuzzHost&) = delete;
    FuzzHost& operator=(const FuzzHost&) = delete;

    Session& session() { return *session_; }
    // The answers for the prompts that follow.
    void answers(std::vector<std::string> lines);

private:
    std::unique_ptr<Session> session_;
};

// The bytes as lines, cut at '\n' only: every other byte, '\r' and NUL
// included, stays in its line, as a script can hold it.
std::vector<std::string> lines_of(std::string_view bytes);

}  // namespace qrv::fuzz
